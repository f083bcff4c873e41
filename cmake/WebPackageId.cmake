# Emscripten's packager stamps the page's script with a random id for its
# content package, used only to cache the package in the browser, which this
# page does not ask for. A random id would make every build of the page
# different, so it becomes the package's own checksum, as a UUID.
#   cmake -DSCRIPT=talmeth.js -DDATA=talmeth.data -P WebPackageId.cmake
cmake_minimum_required(VERSION 3.25)
file(SHA256 "${DATA}" sum)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5" id "${sum}")
file(READ "${SCRIPT}" text)
string(REGEX MATCHALL "\"package_uuid\":\"[0-9a-f-]+\"" found "${text}")
list(LENGTH found count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${SCRIPT} holds ${count} package ids, not one")
endif()
string(REPLACE "${found}" "\"package_uuid\":\"${id}\"" text "${text}")
# Written beside it and renamed over it, so that an interrupted build never
# leaves a cut script that looks up to date.
file(WRITE "${SCRIPT}.partial" "${text}")
file(RENAME "${SCRIPT}.partial" "${SCRIPT}")
