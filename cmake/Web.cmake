# The browser build: the game as a page of static files in ${TALMETH_SITE_DIR},
# and talmeth-run as a program for node.
set(TALMETH_SITE_DIR ${PROJECT_BINARY_DIR}/site)

# Pages may be served from anywhere, so the page finds its files beside it.
# Content is packed under the same folder name as on the desktop, and the
# browser's file system starts at its root: content/ works unchanged. The
# fonts' licence is for people, not the game: the page links it, served
# beside it (below), and every player would download it twice.
set_target_properties(talmeth PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${TALMETH_SITE_DIR})
target_link_options(talmeth PRIVATE
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/content/FONTS-LICENSE.txt"
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  # SDL's audio resumes the browser's audio context at the first key press
  # and calls its mixer through these; Debian's emscripten leaves them out.
  # Their names begin with "$", which a link command line cannot carry
  # through CMake unharmed, so they stand in a file.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library_functions.json)
set_property(TARGET talmeth APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/content)
file(GLOB web_content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set_property(TARGET talmeth APPEND PROPERTY LINK_DEPENDS ${web_content})

add_custom_command(TARGET talmeth POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSCRIPT=$<TARGET_FILE:talmeth> -DDATA=${TALMETH_SITE_DIR}/talmeth.data
    -P ${CMAKE_CURRENT_LIST_DIR}/WebPackageId.cmake
  VERBATIM)

# The page as players download it: its comments and indentation are for
# whoever works on web/index.html, a third of its size, and every player would
# download them. The page holds no "/*", no line beginning with "//" but its
# comments, and no text whose indentation counts.
set(web_page ${PROJECT_SOURCE_DIR}/web/index.html)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${web_page})
# The page as an app takes the game's ink for its bars and splash, and the
# desktop entry's line for its description.
set(web_palette ${PROJECT_SOURCE_DIR}/game/palette.h)
set(web_desktop_entry ${PROJECT_SOURCE_DIR}/packaging/talmeth.desktop)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${web_palette} ${web_desktop_entry})
file(STRINGS ${web_palette} ink REGEX "^constexpr unsigned int kInk = 0x[0-9A-Fa-f]+;")
string(REGEX REPLACE ".*0x([0-9A-Fa-f]+).*" "#\\1" TALMETH_INK "${ink}")
string(TOLOWER "${TALMETH_INK}" TALMETH_INK)
file(STRINGS ${web_desktop_entry} comment REGEX "^Comment=")
string(REGEX REPLACE "^Comment=" "" TALMETH_DESCRIPTION "${comment}")
if(NOT TALMETH_INK MATCHES "^#[0-9a-f]+$" OR TALMETH_DESCRIPTION STREQUAL "")
  message(FATAL_ERROR "no kInk in ${web_palette} or no Comment in ${web_desktop_entry}")
endif()
file(READ ${web_page} page)
string(REGEX REPLACE "[ \t]*<!--([^-]|-[^-])*-->\n?" "" page "${page}")
string(REGEX REPLACE "[ \t]*/\\*[^*]*\\*+([^/*][^*]*\\*+)*/\n?" "" page "${page}")
string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" page "${page}")
string(REGEX REPLACE "\n[ \t]+" "\n" page "${page}")
file(CONFIGURE OUTPUT ${TALMETH_SITE_DIR}/index.html CONTENT "${page}" @ONLY)
# What browsers need to offer the page as an app, and the icons it shows,
# made by web/make_icons.sh from the game's own.
configure_file(${PROJECT_SOURCE_DIR}/web/manifest.webmanifest
  ${TALMETH_SITE_DIR}/manifest.webmanifest @ONLY)
file(GLOB web_icons CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/icons/*.png)
foreach(icon IN LISTS web_icons)
  get_filename_component(icon_name ${icon} NAME)
  configure_file(${icon} ${TALMETH_SITE_DIR}/icons/${icon_name} COPYONLY)
endforeach()
# The page's footer links the terms of everything the site carries; they name
# what the site holds and where.
include(${CMAKE_CURRENT_LIST_DIR}/PackageLicence.cmake)
talmeth_package_licence(web ${TALMETH_SITE_DIR}/LICENSE.txt)
configure_file(${PROJECT_SOURCE_DIR}/packaging/licences/LIBRARIES-web.txt
  ${TALMETH_SITE_DIR}/LIBRARIES-LICENSE.txt COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/content/FONTS-LICENSE.txt
  ${TALMETH_SITE_DIR}/FONTS-LICENSE.txt COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/framework/gamecontrollerdb.LICENSE.txt
  ${TALMETH_SITE_DIR}/gamecontrollerdb.LICENSE.txt COPYONLY)

# The service worker names every other file of the site with its checksum,
# so it is written last, after the game and whenever any of them changes;
# the site's zip holds it, and so builds it.
set(web_worker ${TALMETH_SITE_DIR}/service-worker.js)
add_custom_command(OUTPUT ${web_worker}
  COMMAND ${CMAKE_COMMAND} -DSITE=${TALMETH_SITE_DIR}
    -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/service-worker.js -DVERSION=${PROJECT_VERSION}
    -DOUTPUT=${web_worker} -P ${CMAKE_CURRENT_LIST_DIR}/WebServiceWorker.cmake
  DEPENDS talmeth ${PROJECT_SOURCE_DIR}/web/service-worker.js
    ${CMAKE_CURRENT_LIST_DIR}/WebServiceWorker.cmake ${TALMETH_SITE_DIR}/index.html
    ${TALMETH_SITE_DIR}/manifest.webmanifest ${web_icons}
    ${TALMETH_SITE_DIR}/LICENSE.txt ${TALMETH_SITE_DIR}/LIBRARIES-LICENSE.txt
    ${TALMETH_SITE_DIR}/FONTS-LICENSE.txt ${TALMETH_SITE_DIR}/gamecontrollerdb.LICENSE.txt
  COMMENT "Writing the site's service worker"
  VERBATIM)

# The site as one zip for a release, all of it in one folder.
set(TALMETH_SITE_FOLDER talmeth-${PROJECT_VERSION}-web)
set(TALMETH_SITE_RELEASE_DIR ${PROJECT_BINARY_DIR}/release/${TALMETH_SITE_FOLDER})
set(TALMETH_SITE_ZIP ${PROJECT_BINARY_DIR}/${TALMETH_SITE_FOLDER}.zip)
include(${CMAKE_CURRENT_LIST_DIR}/ReleaseZip.cmake)
talmeth_release_zip(${TALMETH_SITE_ZIP} ${TALMETH_SITE_RELEASE_DIR}
  COMMANDS
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${TALMETH_SITE_RELEASE_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${TALMETH_SITE_DIR} ${TALMETH_SITE_RELEASE_DIR}
  DEPENDS talmeth ${TALMETH_SITE_DIR}/index.html ${web_worker})
add_custom_target(talmeth-site-zip ALL DEPENDS ${TALMETH_SITE_ZIP})

# The same seeds must give the same runs in node as on the desktop. It prints
# and exits like the desktop's; node 20's fetch cannot read the wasm from a
# path, so it is compiled synchronously from the file instead.
target_link_options(talmeth-run PRIVATE
  -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)

# Pictures for the documentation come from the desktop build.
set_target_properties(talmeth-screenshots PROPERTIES EXCLUDE_FROM_ALL ON)

# The page's tests, run by ctest in this tree (scripts/web --test): talmeth-run
# under node against the desktop's, and each scenario of tests/web/e2e.mjs,
# which names them itself, in headless chromium. The scenarios run one at a
# time: each is a whole browser, and some time what they see.
enable_testing()
find_program(TALMETH_NODE NAMES node nodejs REQUIRED)
set(TALMETH_DESKTOP_RUN ${PROJECT_SOURCE_DIR}/build/default/tools/talmeth-run CACHE FILEPATH
  "The desktop build's talmeth-run, which talmeth-run under node must match")
set(web_tests ${PROJECT_SOURCE_DIR}/tests/web)
set(web_artifacts ${PROJECT_BINARY_DIR}/test-artifacts)
add_test(NAME web.talmeth-run.same-as-desktop
  COMMAND bash ${web_tests}/talmeth_run_same.sh ${TALMETH_DESKTOP_RUN} ${TALMETH_NODE}
    $<TARGET_FILE:talmeth-run> ${web_artifacts}/talmeth-run)
set_tests_properties(web.talmeth-run.same-as-desktop PROPERTIES TIMEOUT 300)
# The icons kept in web/icons/ are the ones web/make_icons.sh makes now.
add_test(NAME web.icons
  COMMAND bash ${web_tests}/icons_same.sh ${web_artifacts}/icons
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
# Each licence file of the site names what the site holds, where it holds
# it, and together they carry the notice of everything built into the page.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME web.licences
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/licence_paths.py dir
    ${TALMETH_SITE_DIR} --names SDL2 SDL2_image stb_image SDL2_mixer stb_vorbis Emscripten musl
    SDL_GameControllerDB Terminus)

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${web_tests}/e2e.mjs)
execute_process(COMMAND ${TALMETH_NODE} ${web_tests}/e2e.mjs --list
  OUTPUT_VARIABLE web_scenarios
  OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" web_scenarios "${web_scenarios}")
foreach(scenario IN LISTS web_scenarios)
  add_test(NAME e2e.web.${scenario}
    COMMAND ${TALMETH_NODE} ${web_tests}/e2e.mjs ${TALMETH_SITE_DIR} ${web_artifacts}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(e2e.web.${scenario} PROPERTIES
    LABELS e2e
    ENVIRONMENT TALMETH_WEB_SCENARIOS=${scenario}
    TIMEOUT 600
    RUN_SERIAL ON)
endforeach()
