# Cross-build for Windows on 32-bit x86 with Debian's mingw-w64 (win32
# thread flavour: labirint-gen's threads are Win32's own, started by
# host/host_win32.cpp, for this flavour has no std::thread, and it needs no
# winpthread DLL). Programs built here run under Wine, in a prefix of the
# build's own so that tests never touch the user's ~/.wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

find_program(LABIRINT_WINE NAMES wine wine-stable)
if(LABIRINT_WINE)
  # No debug chatter on stderr; no offer to install Mono or Gecko. A UTF-8
  # locale, so that Wine reads the UTF-8 names on its command line as they
  # are; its ANSI code page is then 1252, which has no Cyrillic or CJK.
  set(CMAKE_CROSSCOMPILING_EMULATOR
    env "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix" LC_ALL=C.UTF-8 WINEDEBUG=-all
        "WINEDLLOVERRIDES=mscoree,mshtml=" "${LABIRINT_WINE}")
endif()
