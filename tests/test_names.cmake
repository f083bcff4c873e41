# Every test reads by name in ctest's output: no dump of a parameter's bytes,
# no parameterised test known only by its index.
add_test(NAME test_names_are_readable
  COMMAND ${CMAKE_CTEST_COMMAND} -N --test-dir ${CMAKE_BINARY_DIR})
set_tests_properties(test_names_are_readable PROPERTIES
  FAIL_REGULAR_EXPRESSION "byte object;GetParam;/[0-9]+\n")
