# labirint_case(): one end-to-end case, run by run_case.cmake.
#
#   labirint_case(NAME MAZE fixture [AS name] [ARGS arg...] EXPECT outcome
#                 [ROUTE file expected] [OLD fixture] [DIRS dir...]
#                 [GROW bytes] [NATIVE])
#
# MAZE is a file in mazes/ copied into the case's empty working folder as
# AS (default maze.txt), or "-" for none. ARGS are the command-line
# arguments. EXPECT is ok, load, save or noroute, which fixes the exit
# status and the standard output. ROUTE names the route file and what it
# must hold afterwards: a file in routes/, NONE (must not exist) or KEEP
# (must still hold the bytes of OLD, written there before the run); without
# ROUTE no route file is checked (a device, a folder). DIRS are
# folders made in the working folder first; GROW extends the maze file with
# NUL bytes to that size (sparse). NATIVE marks a case that uses Linux
# device files and is skipped for the Windows build.
#
# The Windows build writes its text in text mode, so its expected bytes have
# CR LF line ends.

set(labirint_wrapper "${LABIRINT_E2E_WRAPPER}")
if(NOT labirint_wrapper AND CMAKE_CROSSCOMPILING)
  set(labirint_wrapper "${CMAKE_CROSSCOMPILING_EMULATOR}")
endif()
if(WIN32)
  set(labirint_crlf ON)
else()
  set(labirint_crlf OFF)
endif()

function(labirint_case name)
  cmake_parse_arguments(PARSE_ARGV 1 C "NATIVE" "MAZE;AS;EXPECT;OLD;GROW"
    "ARGS;ROUTE;DIRS")
  if(C_NATIVE AND WIN32)
    return()
  endif()
  if(NOT C_AS)
    set(C_AS maze.txt)
  endif()
  set(route_as "")
  set(route_expect "")
  if(C_ROUTE)
    list(GET C_ROUTE 0 route_as)
    list(GET C_ROUTE 1 route_expect)
  endif()
  set(src "${CMAKE_CURRENT_SOURCE_DIR}")
  if(C_MAZE STREQUAL "-")
    set(maze "")
  else()
    set(maze "${src}/mazes/${C_MAZE}")
  endif()
  if(route_expect AND NOT route_expect MATCHES "^(NONE|KEEP)$")
    set(route_expect "${src}/routes/${route_expect}")
  endif()
  set(old "")
  if(C_OLD)
    set(old "${src}/routes/${C_OLD}")
  endif()

  # Each case's settings go into a small script of its own, so that lists
  # (arguments, the wrapper command) need no quoting on a command line.
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/e2e/${name}")
  file(CONFIGURE OUTPUT "${dir}/case.cmake" CONTENT [==[
set(WRAPPER [[@labirint_wrapper@]])
set(WORK [[@dir@]])
set(MAZE [[@maze@]])
set(MAZE_AS [[@C_AS@]])
set(GROW [[@C_GROW@]])
set(DIRS [[@C_DIRS@]])
set(ARGS [[@C_ARGS@]])
set(EXPECT [[@C_EXPECT@]])
set(ROUTE_AS [[@route_as@]])
set(ROUTE [[@route_expect@]])
set(OLD [[@old@]])
set(MESSAGES [[@src@/messages]])
set(CRLF @labirint_crlf@)
]==] @ONLY)

  add_test(NAME "e2e.${name}"
    COMMAND "${CMAKE_COMMAND}" "-DEXE=$<TARGET_FILE:labirint>"
            "-DCASE=${dir}/case.cmake" -P "${src}/run_case.cmake")
  set_tests_properties("e2e.${name}" PROPERTIES
    LABELS e2e TIMEOUT "${LABIRINT_E2E_TIMEOUT}"
    FIXTURES_REQUIRED "${labirint_e2e_fixture}")
endfunction()
