# The loop against a real X server: its pace when presenting does not wait for
# the display, and a window unmapped and mapped again from outside. Each run
# has an Xvfb of its own.
find_program(TALMETH_XVFB Xvfb)
find_program(TALMETH_XDOTOOL xdotool)
if(TALMETH_XVFB AND TALMETH_XDOTOOL AND TARGET talmeth-close)
  add_executable(x11_window_test ${CMAKE_CURRENT_SOURCE_DIR}/x11/window_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/x11/failing_request.cpp)
  target_link_libraries(x11_window_test PRIVATE talmeth_screens GTest::gtest GTest::gtest_main
    X11::X11)
  target_compile_definitions(x11_window_test PRIVATE
    TALMETH_CLOSE="$<TARGET_FILE:talmeth-close>")
  add_dependencies(x11_window_test talmeth-close)
  # As for the end-to-end tests, the GL driver's leaks in modules it unloads
  # can be neither named nor suppressed.
  set(x11_environment ${TALMETH_TEST_ENVIRONMENT})
  list(TRANSFORM x11_environment REPLACE "detect_leaks=1" "detect_leaks=0")
  add_test(NAME x11.window
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/x11/in_xvfb.sh $<TARGET_FILE:x11_window_test>
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(x11.window PROPERTIES
    LABELS e2e
    TIMEOUT 300
    ENVIRONMENT "${x11_environment}")
else()
  talmeth_missing_test_tools("tests of the loop under X" "Xvfb, xdotool or Xlib (for talmeth-close)")
endif()
