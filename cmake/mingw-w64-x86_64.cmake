# Cross-compiling for 64-bit Windows with Debian's mingw-w64 toolchain. The
# -posix variants implement std::thread and its friends on winpthreads; the
# -win32 ones leave them out.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TALMETH_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TALMETH_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TALMETH_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TALMETH_MINGW_TRIPLE}-windres)

# Libraries and packages come from the toolchain's own tree and from the
# prefixes given in CMAKE_PREFIX_PATH (the Windows builds of SDL), never from
# the build machine's /usr.
set(CMAKE_FIND_ROOT_PATH /usr/${TALMETH_MINGW_TRIPLE})
if(TALMETH_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TALMETH_WINDOWS_DEPS})
  list(APPEND CMAKE_PREFIX_PATH ${TALMETH_WINDOWS_DEPS})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TALMETH_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes go into each program, so a .exe needs no DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

