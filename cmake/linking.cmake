# How the executable is linked.
#
# Windows: link the C++ and GCC runtimes statically, so that labirint.exe
# needs only DLLs that every Windows has (KERNEL32, msvcrt).
# Linux release builds: link fully static. The program does no name look-ups
# or dynamic loading, and most of a run of a dynamic build is spent in the
# loader relocating libstdc++ (see the Performance section of DEVELOPING.md).
option(LABIRINT_STATIC "Link the executable statically" ON)

function(labirint_static_link target)
  if(NOT LABIRINT_STATIC OR MSVC)
    return()
  endif()
  if(WIN32)
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++
      $<$<CONFIG:Release>:-s>)
  elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()

# Windows: the programs' entry point is wmain, which takes the command line
# as UTF-16 (MSVC finds it by itself; MinGW needs -municode).
function(labirint_wide_main target)
  if(MINGW)
    target_link_options(${target} PRIVATE -municode)
  endif()
endfunction()
