# A release's artefacts are the same bytes wherever they are built. The Linux
# ones are built twice here; scripts/release --verify compares all four.
find_program(TALMETH_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TALMETH_DPKG_SHLIBDEPS AND NOT TALMETH_SANITIZE)
  add_test(NAME release.reproducible
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/release/reproducible.sh ${PROJECT_SOURCE_DIR}
      ${CMAKE_CURRENT_BINARY_DIR}/release-reproducible)
  set_tests_properties(release.reproducible PROPERTIES LABELS "packaging;release" TIMEOUT 1200)
endif()

# What a release says of itself comes from packaging/changelog.
add_test(NAME release.changelog
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/changelog
    -P ${CMAKE_CURRENT_SOURCE_DIR}/release/changelog_test.cmake)
set_tests_properties(release.changelog PROPERTIES LABELS "packaging;release")
