# Cross-compiles for 64-bit Windows with Debian's MinGW-w64, the posix
# threads variant, linked statically so the programs need no MinGW DLLs.
# Programs built here run through Wine where a build step or a test runs them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  # Debian keeps the 64-bit loader out of PATH; "wine" finds it as well.
  find_program(JOSEPHUS_WINE NAMES wine64 wine PATHS /usr/lib/wine)
  if(JOSEPHUS_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${JOSEPHUS_WINE})
  endif()
endif()
