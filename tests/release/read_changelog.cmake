# Prints what the build makes of a changelog for a project version:
#   cmake -DCHANGELOG=FILE -DPROJECT_VERSION=VERSION -P read_changelog.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/Changelog.cmake)
talmeth_read_changelog("${CHANGELOG}")
message("${TALMETH_RELEASE_DATE}\n${TALMETH_APPSTREAM_RELEASES}")
