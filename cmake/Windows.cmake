# The Windows build: the game as a windowed program entered through SDL2main,
# its release zip, and Wine to run the cross-built programs on the build
# machine. Included after the talmeth target exists and before the tools and
# tests are added.

# A GUI program opens no console window; SDL2main's WinMain calls our main.
set_target_properties(talmeth PROPERTIES WIN32_EXECUTABLE ON)
target_link_libraries(talmeth PRIVATE SDL2::SDL2main)
# Its resources: the icon Explorer and the taskbar show before the window
# exists, the version details of the file's properties, and the manifest that
# makes the game DPI-aware, so that Windows never stretches its pixels.
enable_language(RC)
set(TALMETH_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
set(TALMETH_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0")
set(TALMETH_ICON ${PROJECT_SOURCE_DIR}/packaging/windows/talmeth.ico)
set(TALMETH_MANIFEST ${CMAKE_BINARY_DIR}/windows/talmeth.manifest)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/talmeth.manifest ${TALMETH_MANIFEST} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/talmeth.rc.in
  ${CMAKE_BINARY_DIR}/windows/talmeth.rc @ONLY)
target_sources(talmeth PRIVATE ${CMAKE_BINARY_DIR}/windows/talmeth.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/windows/talmeth.rc PROPERTIES
  OBJECT_DEPENDS "${TALMETH_ICON};${TALMETH_MANIFEST}")
# Players get the program without its symbols: the static libraries bring
# debugging sections that made up two fifths of the program.
target_link_options(talmeth PRIVATE $<$<CONFIG:Release>:-s>)
# No link time in the program's header: a program linked again, or not, is
# the same bytes whenever it was linked.
target_link_options(talmeth PRIVATE -Wl,--no-insert-timestamp)

if(CMAKE_CROSSCOMPILING)
  # Wine runs the programs in a prefix of the build's own, created on first
  # use, quietly and without offering to install Mono or Gecko.
  find_program(TALMETH_WINE wine)
  if(TALMETH_WINE)
    set(TALMETH_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
        WORLD_READ WORLD_EXECUTE
      @ONLY)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
  endif()
endif()

# The release: talmeth.exe beside its content/, the game's licence, those of
# the fonts, the controller mappings and the libraries, and how to play, all
# in one folder inside the zip,
# so that "Extract Here" makes that folder rather than spilling its entries.
set(TALMETH_RELEASE talmeth-${PROJECT_VERSION}-windows-x64)
set(TALMETH_RELEASE_FOLDER Talmeth-${PROJECT_VERSION})
set(TALMETH_RELEASE_DIR ${CMAKE_BINARY_DIR}/release/${TALMETH_RELEASE_FOLDER})
set(TALMETH_RELEASE_ZIP ${CMAKE_BINARY_DIR}/${TALMETH_RELEASE}.zip)
# content/ holds what the game reads, as the Linux install does; the fonts'
# licence that the generator leaves there stands beside talmeth.exe with the
# other texts instead of twice in the zip.
file(GLOB release_content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*.png
  ${PROJECT_SOURCE_DIR}/content/*.wav ${PROJECT_SOURCE_DIR}/content/*.ogg)
# The texts, each as SOURCE|NAME, with CR LF line ends: Notepad shows any line
# ending nowadays, older editors only CR LF.
# The licences name what the zip holds and where: LICENSE.txt lists them, and
# LIBRARIES-LICENSE.txt holds the notices of the libraries built into
# talmeth.exe (tools/licence_notes.py).
include(${CMAKE_CURRENT_LIST_DIR}/PackageLicence.cmake)
talmeth_package_licence(windows ${CMAKE_BINARY_DIR}/licences/LICENSE.txt)
set(release_texts)
foreach(text IN ITEMS
    ${PROJECT_SOURCE_DIR}/packaging/windows/HOW-TO-PLAY.txt|HOW-TO-PLAY.txt
    ${CMAKE_BINARY_DIR}/licences/LICENSE.txt|LICENSE.txt
    ${PROJECT_SOURCE_DIR}/content/FONTS-LICENSE.txt|FONTS-LICENSE.txt
    ${PROJECT_SOURCE_DIR}/framework/gamecontrollerdb.LICENSE.txt|gamecontrollerdb.LICENSE.txt
    ${PROJECT_SOURCE_DIR}/packaging/licences/LIBRARIES-windows.txt|LIBRARIES-LICENSE.txt)
  string(REPLACE "|" ";" text "${text}")
  list(GET text 0 source)
  list(GET text 1 name)
  configure_file(${source} ${CMAKE_BINARY_DIR}/release-texts/${name}
    @ONLY NEWLINE_STYLE CRLF)
  list(APPEND release_texts ${CMAKE_BINARY_DIR}/release-texts/${name})
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/ReleaseZip.cmake)
talmeth_release_zip(${TALMETH_RELEASE_ZIP} ${TALMETH_RELEASE_DIR}
  COMMANDS
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${TALMETH_RELEASE_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TALMETH_RELEASE_DIR}/content
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:talmeth> ${TALMETH_RELEASE_DIR}/talmeth.exe
    COMMAND ${CMAKE_COMMAND} -E copy ${release_content} ${TALMETH_RELEASE_DIR}/content
    COMMAND ${CMAKE_COMMAND} -E copy ${release_texts} ${TALMETH_RELEASE_DIR}
  DEPENDS talmeth ${release_content} ${release_texts})
add_custom_target(talmeth-zip ALL DEPENDS ${TALMETH_RELEASE_ZIP})
# scripts/windows prints where the zip is.
file(WRITE ${CMAKE_BINARY_DIR}/release-zip.txt "${TALMETH_RELEASE_ZIP}\n")
