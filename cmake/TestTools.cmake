# talmeth_missing_test_tools(WHAT TOOL...): a test that needs tools which are
# not installed is left out with a warning; where the suite must be whole
# (TALMETH_REQUIRE_TEST_TOOLS, set by the test presets) it is an error, so a
# machine without them fails loudly instead of passing with fewer tests.
function(talmeth_missing_test_tools what)
  set(message "${what}: missing ${ARGN}; scripts/test installs them")
  if(TALMETH_REQUIRE_TEST_TOOLS)
    message(FATAL_ERROR "${message}")
  else()
    message(WARNING "${message}; these tests are left out")
  endif()
endfunction()

# talmeth_missing_e2e_tools(VARIABLE): looks for the tools of the end-to-end
# checks (an X server, a window manager, key presses, screenshots, window
# geometry) and sets VARIABLE to the names of those not found.
function(talmeth_missing_e2e_tools variable)
  find_program(TALMETH_XVFB Xvfb)
  find_program(TALMETH_XDOTOOL xdotool)
  find_program(TALMETH_IMPORT import)
  find_program(TALMETH_EVILWM evilwm)
  find_program(TALMETH_XWININFO xwininfo)
  set(missing)
  foreach(tool IN ITEMS XVFB XDOTOOL IMPORT EVILWM XWININFO)
    if(NOT TALMETH_${tool})
      list(APPEND missing ${tool})
    endif()
  endforeach()
  set(${variable} ${missing} PARENT_SCOPE)
endfunction()
