# The installed game in the layout Debian's games use (the program under
# games/, its data under share/games/talmeth/), its desktop integration, and
# the .deb and .tar.gz that CPack makes of the same install tree.

set(TALMETH_APPSTREAM_ID "org.talmeth.talmeth")
set(TALMETH_HOMEPAGE "https://talmeth.org" CACHE STRING "The game's web site")
set(TALMETH_SCREENSHOTS_URL "${TALMETH_HOMEPAGE}/screenshots" CACHE STRING
  "Where the pictures of docs/screen-*.png are published")
set(TALMETH_MAINTAINER "The Talmeth developers <talmeth@talmeth.org>" CACHE STRING
  "The package's maintainer")
# The game's own licence, with those of the fonts and the controller mappings
# that it carries (LICENSE).
set(TALMETH_PROJECT_LICENSE "Zlib AND MIT AND OFL-1.1")

set(talmeth_docdir "${CMAKE_INSTALL_DATADIR}/doc/talmeth")
set(talmeth_packaging "${PROJECT_SOURCE_DIR}/packaging")
set(talmeth_generated "${PROJECT_BINARY_DIR}/packaging")

install(TARGETS talmeth RUNTIME DESTINATION "${TALMETH_INSTALL_GAMEDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/content/" DESTINATION "${TALMETH_INSTALL_DATADIR}"
  FILES_MATCHING PATTERN "*.png" PATTERN "*.wav" PATTERN "*.ogg")
install(FILES "${talmeth_packaging}/talmeth.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(DIRECTORY "${talmeth_packaging}/icons/hicolor"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")

include("${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake")
talmeth_read_changelog("${talmeth_packaging}/changelog")
configure_file("${talmeth_packaging}/talmeth.metainfo.xml.in"
  "${talmeth_generated}/${TALMETH_APPSTREAM_ID}.metainfo.xml" @ONLY)
install(FILES "${talmeth_generated}/${TALMETH_APPSTREAM_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# Manual pages and changelogs are installed compressed, reproducibly (no name
# or time stamp in the gzip header).
find_program(TALMETH_GZIP gzip REQUIRED)
function(talmeth_gzip source output)
  add_custom_command(OUTPUT "${output}"
    COMMAND "${TALMETH_GZIP}" -9nc "${source}" > "${output}"
    DEPENDS "${source}"
    COMMENT "Compressing ${source}")
endfunction()
file(MAKE_DIRECTORY "${talmeth_generated}")
# The page's header names the version of the CMake project and its date.
configure_file("${talmeth_packaging}/talmeth.6.in" "${talmeth_generated}/talmeth.6" @ONLY)
talmeth_gzip("${talmeth_generated}/talmeth.6" "${talmeth_generated}/talmeth.6.gz")
talmeth_gzip("${talmeth_packaging}/changelog" "${talmeth_generated}/changelog.gz")
add_custom_target(talmeth-compressed-docs ALL
  DEPENDS "${talmeth_generated}/talmeth.6.gz" "${talmeth_generated}/changelog.gz")
install(FILES "${talmeth_generated}/talmeth.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES
  "${talmeth_packaging}/copyright"
  "${talmeth_generated}/changelog.gz"
  "${PROJECT_SOURCE_DIR}/content/FONTS-LICENSE.txt"
  "${PROJECT_SOURCE_DIR}/framework/gamecontrollerdb.LICENSE.txt"
  DESTINATION "${talmeth_docdir}")

# Directories are made world-readable whatever the umask of whoever installs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_PACKAGE_NAME "talmeth")
set(CPACK_PACKAGE_VENDOR "The Talmeth developers")
set(CPACK_PACKAGE_CONTACT "${TALMETH_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TALMETH_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game of shifting glyph locks")
# Lines of at most 80 characters, as dpkg shows them; an empty line parts
# paragraphs.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Talmeth is a single-player puzzle game. The player passes eight gates;"
  "each gate has a lock, a small grid of glyphs with a cursor. Shifting the"
  "cursor's row or column by one cell removes every row and column whose"
  "glyphs became equal, in a cascade, until the lock shows the gate's"
  "solution pattern."
  ""
  "The locks are grown backwards from their solutions at every start, so"
  "each run is new and every lock can be opened. It plays with the keyboard"
  "or a game controller.")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/PackagingPerGenerator.cmake")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The dependencies are those of the libraries the program links, as
# dpkg-shlibdeps finds them, never a list kept by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Except the OpenGL library, which SDL opens at run time for the game's window.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
