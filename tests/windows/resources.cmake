# The program's resources, read back from talmeth.exe: icon, version details
# and manifest.
add_test(NAME windows.resources
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/resources.sh $<TARGET_FILE:talmeth> ${CMAKE_RC_COMPILER}
    ${PROJECT_VERSION} ${TALMETH_MANIFEST})
