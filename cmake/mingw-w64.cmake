# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (POSIX thread model, so
# std::thread works). By default everything is linked statically: the executables and the test
# DLL need no mingw run-time DLLs beside them. DRAVOLIN_MINGW_STATIC_RUNTIME=OFF links the mingw
# run-time DLLs instead (libstdc++-6, libgcc_s_seh-1, libwinpthread-1), as Qt for Windows and
# whatever links to it do, so that one copy of the C++ run-time serves the whole process.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

# Libraries for Windows come from mingw's own folder and from the folders given as
# CMAKE_PREFIX_PATH (Qt for Windows, for example); the host's never get in.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Try-compiles (configure checks) see the same choice.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DRAVOLIN_MINGW_STATIC_RUNTIME)
if(NOT DEFINED DRAVOLIN_MINGW_STATIC_RUNTIME OR DRAVOLIN_MINGW_STATIC_RUNTIME)
  set(mingw_static_runtime "-static -static-libgcc -static-libstdc++")
  set(CMAKE_EXE_LINKER_FLAGS_INIT "${mingw_static_runtime}")
  set(CMAKE_SHARED_LINKER_FLAGS_INIT "${mingw_static_runtime}")
  set(CMAKE_MODULE_LINKER_FLAGS_INIT "${mingw_static_runtime}")
endif()
