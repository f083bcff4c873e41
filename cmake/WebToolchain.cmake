# Debian's emscripten, with what its defaults lack kept here rather than in a
# person's shell. TALMETH_WEB_DEPS names the folder where scripts/web
# installed SDL2, SDL2_image and SDL2_mixer built for the browser.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Debian's emscripten runs JavaScript tools of its own that need the modules
# Debian installs for node (acorn); a node from elsewhere does not look there.
set(TALMETH_WEB_NODE_PATH /usr/share/nodejs)
set(ENV{NODE_PATH} ${TALMETH_WEB_NODE_PATH})
foreach(lang IN ITEMS C CXX)
  set(CMAKE_${lang}_COMPILER_LAUNCHER env NODE_PATH=${TALMETH_WEB_NODE_PATH})
  set(CMAKE_${lang}_LINKER_LAUNCHER env NODE_PATH=${TALMETH_WEB_NODE_PATH})
endforeach()

if(DEFINED ENV{TALMETH_WEB_DEPS})
  set(TALMETH_WEB_DEPS $ENV{TALMETH_WEB_DEPS} CACHE PATH "SDL2 and its libraries built for the browser")
endif()
# Emscripten's own folder holds a stand-in SDL2 package that asks for its
# download of SDL2; ours comes first, and SDL2 is named outright.
if(TALMETH_WEB_DEPS)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${TALMETH_WEB_DEPS})
  list(PREPEND CMAKE_PREFIX_PATH ${TALMETH_WEB_DEPS})
  set(SDL2_DIR ${TALMETH_WEB_DEPS}/lib/cmake/SDL2 CACHE PATH "SDL2 built for the browser")
endif()
