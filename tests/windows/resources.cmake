# The program's resources, read back from talmeth.exe: icon, version details
# and manifest.
add_test(NAME windows.resources
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/resources.sh $<TARGET_FILE:talmeth> ${CMAKE_RC_COMPILER}
    ${PROJECT_VERSION} ${TALMETH_MANIFEST} ${TALMETH_ICON})

add_test(NAME windows.zip_layout
  COMMAND ${CMAKE_COMMAND} -DZIP=${TALMETH_RELEASE_ZIP} -DFOLDER=${TALMETH_RELEASE_FOLDER}
    -P ${CMAKE_CURRENT_LIST_DIR}/scripts/zip_layout.cmake)
