# The README and the pages in docs/ link only to what the repository holds.
find_program(TALMETH_PYTHON3 python3)
if(TALMETH_PYTHON3)
  add_test(NAME docs.links COMMAND ${TALMETH_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/docs_links_test.py)
  set_tests_properties(docs.links PROPERTIES ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
else()
  talmeth_missing_test_tools("the check of the documentation's links" python3)
endif()
