# What a packager checks: the desktop entry and the AppStream data validate,
# the game installed under a prefix starts from any folder, and the .deb that
# CPack makes passes lintian without errors.
set(packaging_tools ${CMAKE_CURRENT_SOURCE_DIR}/install)

find_program(TALMETH_DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(TALMETH_APPSTREAMCLI appstreamcli)
find_program(TALMETH_LINTIAN lintian)
find_program(TALMETH_DPKG_SHLIBDEPS dpkg-shlibdeps)

if(TALMETH_DESKTOP_FILE_VALIDATE)
  add_test(NAME packaging.desktop-entry
    COMMAND ${TALMETH_DESKTOP_FILE_VALIDATE} ${PROJECT_SOURCE_DIR}/packaging/talmeth.desktop)
  set_tests_properties(packaging.desktop-entry PROPERTIES
    LABELS packaging FAIL_REGULAR_EXPRESSION "error|warning")
else()
  talmeth_missing_test_tools("the desktop entry's check" desktop-file-validate)
endif()

if(TALMETH_APPSTREAMCLI)
  add_test(NAME packaging.appstream
    COMMAND ${TALMETH_APPSTREAMCLI} validate --no-net --pedantic --explain
      ${PROJECT_BINARY_DIR}/packaging/${TALMETH_APPSTREAM_ID}.metainfo.xml)
  set_tests_properties(packaging.appstream PROPERTIES LABELS packaging)
else()
  talmeth_missing_test_tools("the AppStream data's check" appstreamcli)
endif()

if(TALMETH_XVFB AND TALMETH_XDOTOOL AND TALMETH_IMPORT)
  add_test(NAME packaging.installed-prefix
    COMMAND bash ${packaging_tools}/prefix_install.sh ${PROJECT_BINARY_DIR})
  set_tests_properties(packaging.installed-prefix PROPERTIES
    LABELS "packaging;e2e" TIMEOUT 300 ENVIRONMENT "${e2e_environment}")
endif()

# A .deb of a sanitised build would be no package anyone installs.
if(TALMETH_LINTIAN AND TALMETH_DPKG_SHLIBDEPS AND NOT TALMETH_SANITIZE)
  add_test(NAME packaging.deb-lintian
    COMMAND bash ${packaging_tools}/deb_lintian.sh ${PROJECT_BINARY_DIR})
  set_tests_properties(packaging.deb-lintian PROPERTIES LABELS packaging TIMEOUT 600)
elseif(NOT TALMETH_SANITIZE)
  talmeth_missing_test_tools("the .deb's check" "lintian or dpkg-shlibdeps")
endif()
