# The program's resources, read back from talmeth.exe: icon, version details
# and manifest.
add_test(NAME windows.resources
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/resources.sh $<TARGET_FILE:talmeth> ${CMAKE_RC_COMPILER}
    ${PROJECT_VERSION} ${TALMETH_MANIFEST} ${TALMETH_ICON})

add_test(NAME windows.zip_layout
  COMMAND ${CMAKE_COMMAND} -DZIP=${TALMETH_RELEASE_ZIP} -DFOLDER=${TALMETH_RELEASE_FOLDER}
    -P ${CMAKE_CURRENT_LIST_DIR}/scripts/zip_layout.cmake)

# The texts as Notepad shows them: CR LF line ends, each text once.
add_test(NAME windows.zip_texts
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/scripts/zip_texts.py ${TALMETH_RELEASE_ZIP})
set_tests_properties(windows.zip_texts PROPERTIES ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
