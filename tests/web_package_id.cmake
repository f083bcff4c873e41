# The page's script is rewritten in place by cmake/WebPackageId.cmake at every
# web build; this checks it on the desktop, where every CI run comes by.
add_test(NAME web-package-id.written-whole
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/web_package_id_test.sh
    ${CMAKE_COMMAND} ${PROJECT_SOURCE_DIR}/cmake/WebPackageId.cmake)
set_tests_properties(web-package-id.written-whole PROPERTIES LABELS packaging)
