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
