# Short fuzzing runs from the committed seed corpus. The script configures and
# builds its own clang build with the sanitizers, so the sanitizer preset does
# not run it a second time.
if(NOT TALMETH_SANITIZE)
  find_program(TALMETH_CLANGXX clang++)
  if(TALMETH_CLANGXX)
    add_test(NAME fuzz
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/run.sh 30
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(fuzz PROPERTIES LABELS fuzz TIMEOUT 1800)
  else()
    talmeth_missing_test_tools("fuzz tests" clang++)
  endif()
endif()
