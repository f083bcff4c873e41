# End to end under Wine: the release folder's talmeth.exe in Xvfb, driven and
# checked by the same scenarios as the build machine's game. Wine has no
# sound card here, so the game gets SDL's dummy audio driver except where a
# scenario asks for the machine's own.
talmeth_missing_e2e_tools(e2e_missing)
if(NOT TALMETH_WINE)
  list(APPEND e2e_missing wine)
endif()
if(NOT e2e_missing)
  # Measures a message box from inside Windows: its controls and the room its
  # text takes, which a screenshot cannot tell from text cut off.
  add_executable(message_box_fit ${CMAKE_CURRENT_LIST_DIR}/message_box_fit.cpp)
  target_link_libraries(message_box_fit PRIVATE user32 gdi32)
  # soak plays for 75 s here; scripts/windows --soak plays it for longer.
  foreach(scenario IN ITEMS play hint mouse close-title no-content any-folder damaged-content
      start-failure-box dpi fit soak)
    add_test(NAME e2e.windows.${scenario}
      COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/run_e2e.sh
        --launcher ${CMAKE_CROSSCOMPILING_EMULATOR} --home ${TALMETH_RELEASE_DIR}
        --box-fit $<TARGET_FILE:message_box_fit>
        ${scenario} ${TALMETH_RELEASE_DIR}/talmeth.exe ${TALMETH_NATIVE_CLOSE}
        ${CMAKE_CURRENT_BINARY_DIR}/e2e
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    # Alone, and each in a Wine session of its own: a session outliving its
    # X server would leave the next scenario's game without a display.
    set_tests_properties(e2e.windows.${scenario} PROPERTIES
      LABELS e2e
      TIMEOUT 300
      RUN_SERIAL ON
      ENVIRONMENT TALMETH_WINE_OWN_SESSION=1)
  endforeach()
  # hint reads the screen several times for each of up to twenty-odd shifts.
  set_tests_properties(e2e.windows.hint PROPERTIES TIMEOUT 600)
else()
  talmeth_missing_test_tools("end-to-end tests under Wine" ${e2e_missing})
endif()
