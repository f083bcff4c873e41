# Short fuzzing runs from the committed seed corpus, of the fuzz preset's
# clang build, which scripts/test builds beside this one. The sanitizer
# preset does not run them a second time.
if(NOT TALMETH_SANITIZE)
  find_program(TALMETH_CLANGXX clang++)
  if(TALMETH_CLANGXX)
    add_test(NAME fuzz
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/run.sh --built 30
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(fuzz PROPERTIES LABELS fuzz TIMEOUT 1800)
  else()
    talmeth_missing_test_tools("fuzz tests" clang++)
  endif()
endif()
