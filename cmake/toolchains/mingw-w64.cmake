# Shared part of the mingw-w64 toolchains: the including file sets PUSHCAM_MINGW_TRIPLE.
# The -posix compilers carry std::thread and std::mutex; everything links statically, so no
# MinGW runtime DLL has to travel with the programs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${PUSHCAM_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PUSHCAM_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PUSHCAM_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${PUSHCAM_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
# Line tables only: backtraces under Wine still name files and lines, while full debug info
# makes the statically linked test programs much slower to build and link.
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG" CACHE STRING "Flags for RelWithDebInfo builds")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG" CACHE STRING "Flags for RelWithDebInfo builds")
