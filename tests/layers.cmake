# The layers hold by the build, not by care: tests/layers.py fails, naming
# file and line, for an include that crosses a layer the wrong way, and
# layers_test.py shows it catching each such fault in a small tree.
find_program(TALMETH_PYTHON3 python3)
if(TALMETH_PYTHON3)
  add_test(NAME layers.includes
    COMMAND ${TALMETH_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/layers.py ${PROJECT_SOURCE_DIR})
  add_test(NAME layers.rules
    COMMAND ${TALMETH_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/layers_test.py)
  set_tests_properties(layers.includes layers.rules PROPERTIES
    LABELS layers ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
else()
  talmeth_missing_test_tools("the check of the layers' includes" python3)
endif()
