# End to end: the real binary in Xvfb, driven by xdotool and checked through
# screenshots. Each scenario starts its own X server on a free display.
talmeth_missing_e2e_tools(e2e_missing)
if(NOT TARGET talmeth-close)
  list(APPEND e2e_missing "Xlib (for talmeth-close)")
endif()
if(NOT e2e_missing)
  # The real binary cannot keep the GL driver's modules loaded, and the driver
  # leaks in modules that it unloads again: LeakSanitizer can neither name nor
  # suppress those. Address and undefined-behaviour checks stay on.
  set(e2e_environment ${TALMETH_TEST_ENVIRONMENT})
  list(TRANSFORM e2e_environment REPLACE "detect_leaks=1" "detect_leaks=0")
  set(scenarios play hint mouse close-title no-content any-folder damaged-content no-video fit)
  # The hint's model and screen run under the sanitizers in their own tests;
  # its scenario, minutes of screenshots, proves the real window alone.
  if(TALMETH_SANITIZE)
    list(REMOVE_ITEM scenarios hint)
  endif()
  foreach(scenario IN LISTS scenarios)
    add_test(NAME e2e.${scenario}
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_e2e.sh ${scenario}
        $<TARGET_FILE:talmeth> $<TARGET_FILE:talmeth-close> ${CMAKE_CURRENT_BINARY_DIR}/e2e
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(e2e.${scenario} PROPERTIES
      LABELS e2e
      TIMEOUT 300
      ENVIRONMENT "${e2e_environment}")
  endforeach()
  # hint reads the screen several times for each of up to twenty-odd shifts.
  if(TEST e2e.hint)
    set_tests_properties(e2e.hint PROPERTIES TIMEOUT 600)
  endif()
  # A whole run of a known seed with the window unmapped for a while: the
  # game's random bytes come from a stand-in for getrandom, preloaded, and
  # talmeth-run names each gate's shifts. The run's many screenshots prove
  # the real window alone, as hint's do.
  if(NOT TALMETH_SANITIZE AND TARGET talmeth-run)
    add_library(talmeth-zero-random MODULE ${CMAKE_CURRENT_SOURCE_DIR}/e2e/zero_random.cpp)
    add_test(NAME e2e.hidden-time
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_e2e.sh hidden-time
        $<TARGET_FILE:talmeth> $<TARGET_FILE:talmeth-close> ${CMAKE_CURRENT_BINARY_DIR}/e2e
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(e2e.hidden-time PROPERTIES
      LABELS e2e
      TIMEOUT 600
      ENVIRONMENT "${e2e_environment};TALMETH_RUN=$<TARGET_FILE:talmeth-run>;TALMETH_ZERO_RANDOM=$<TARGET_FILE:talmeth-zero-random>")
  endif()
  # Every way of ending the game from outside, each against a server of its
  # own: a close request, the window destroyed, signals, the display lost.
  add_test(NAME e2e.endings
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/endings.sh
      $<TARGET_FILE:talmeth> $<TARGET_FILE:talmeth-close>
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(e2e.endings PROPERTIES
    LABELS e2e
    TIMEOUT 600
    ENVIRONMENT "${e2e_environment}")
else()
  talmeth_missing_test_tools("end-to-end tests" ${e2e_missing})
endif()
