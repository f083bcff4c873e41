# The check that each package's licence files name only what it holds
# (tests/licence_paths.py, run on the zip, the page and the .deb by their own
# tests), shown catching each kind of wrong path on small packages.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME licences.rules
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/licence_paths.py --self-test)
set_tests_properties(licences.rules PROPERTIES ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
