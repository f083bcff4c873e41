# The program's resources, read back from talmeth.exe: icon, version details
# and manifest.
add_test(NAME windows.resources
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/resources.sh $<TARGET_FILE:talmeth> ${CMAKE_RC_COMPILER}
    ${PROJECT_VERSION} ${TALMETH_MANIFEST} ${TALMETH_ICON})

add_test(NAME windows.zip_layout
  COMMAND ${CMAKE_COMMAND} -DZIP=${TALMETH_RELEASE_ZIP} -DFOLDER=${TALMETH_RELEASE_FOLDER}
    -P ${CMAKE_CURRENT_LIST_DIR}/scripts/zip_layout.cmake)

# The texts as Notepad shows them: CR LF line ends, each text once.
add_test(NAME windows.zip_texts
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/scripts/zip_texts.py ${TALMETH_RELEASE_ZIP})
set_tests_properties(windows.zip_texts PROPERTIES ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)

# Each licence file in the zip names what the zip holds, where it holds it,
# and together they carry the notice of everything built into talmeth.exe.
add_test(NAME windows.zip_licences
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/licence_paths.py zip
    ${TALMETH_RELEASE_ZIP} --names SDL2 SDL2_image stb_image SDL2_mixer stb_vorbis winpthreads
    mingw-w64 "GCC Runtime Library Exception" SDL_GameControllerDB Terminus)
set_tests_properties(windows.zip_licences PROPERTIES ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
