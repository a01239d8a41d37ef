# labirint_case() and view_case(): one end-to-end case of labirint or of
# labirint-view, run by run_case.cmake.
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
  set(route_as "")
  set(route_expect "")
  if(C_ROUTE)
    list(GET C_ROUTE 0 route_as)
    list(GET C_ROUTE 1 route_expect)
  endif()
  if(route_expect AND NOT route_expect MATCHES "^(NONE|KEEP)$")
    set(route_expect "${CMAKE_CURRENT_SOURCE_DIR}/routes/${route_expect}")
  endif()
  set(old "")
  if(C_OLD)
    set(old "${CMAKE_CURRENT_SOURCE_DIR}/routes/${C_OLD}")
  endif()
  labirint_e2e_case("${name}" labirint "${C_NATIVE}" "${C_MAZE}" "${C_AS}" "${C_GROW}"
    "${C_DIRS}" "${C_ARGS}" "${C_EXPECT}" "" "" "${route_as}" "${route_expect}" "${old}" "" "")
endfunction()

# view_case(NAME MAZE fixture [AS name] [ROUTE fixture [AS_ROUTE name]]
#           [ARGS arg...] STATUS n OUT file [ERR file] [SVG name expected]
#           [DIRS dir...] [NATIVE])
#
# A case of labirint-view. ROUTE is a route file, relative to this folder
# (view/routes/... or the solver's routes/...), copied in as AS_ROUTE
# (default route.txt); the case checks that the run leaves it as it was. STATUS is the exit status,
# OUT the expected standard output in view/out/ and ERR the expected
# standard error in view/err/ (default: none). SVG names the picture the
# run writes and the file it must equal byte for byte, relative to the
# source folder, or NONE.
function(view_case name)
  cmake_parse_arguments(PARSE_ARGV 1 C "NATIVE" "MAZE;AS;ROUTE;AS_ROUTE;STATUS;OUT;ERR"
    "ARGS;SVG;DIRS")
  set(src "${CMAKE_CURRENT_SOURCE_DIR}")
  set(route_as "")
  set(route_expect "")
  set(old "")
  if(C_ROUTE)
    set(route_as route.txt)
    if(C_AS_ROUTE)
      set(route_as "${C_AS_ROUTE}")
    endif()
    set(route_expect KEEP)
    set(old "${src}/${C_ROUTE}")
  endif()
  set(err "")
  if(C_ERR)
    set(err "${src}/view/err/${C_ERR}")
  endif()
  set(svg_as "")
  set(svg_expect "")
  if(C_SVG)
    list(GET C_SVG 0 svg_as)
    list(GET C_SVG 1 svg_expect)
    if(NOT svg_expect STREQUAL "NONE")
      set(svg_expect "${PROJECT_SOURCE_DIR}/${svg_expect}")
    endif()
  endif()
  labirint_e2e_case("view.${name}" labirint-view "${C_NATIVE}" "${C_MAZE}" "${C_AS}" ""
    "${C_DIRS}" "${C_ARGS}" "${C_STATUS}" "${src}/view/out/${C_OUT}" "${err}"
    "${route_as}" "${route_expect}" "${old}" "${svg_as}" "${svg_expect}")
endfunction()

# The case itself: its settings go into a small script of its own, so that
# lists (arguments, the wrapper command) need no quoting on a command line.
function(labirint_e2e_case name target native maze_fixture maze_as grow dirs args
    expect out err route_as route_expect old svg_as svg_expect)
  if(native AND WIN32)
    return()
  endif()
  if(NOT maze_as)
    set(maze_as maze.txt)
  endif()
  set(src "${CMAKE_CURRENT_SOURCE_DIR}")
  set(maze "")
  if(maze_fixture AND NOT maze_fixture STREQUAL "-")
    set(maze "${src}/mazes/${maze_fixture}")
  endif()
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/e2e/${name}")
  file(CONFIGURE OUTPUT "${dir}/case.cmake" CONTENT [==[
set(WRAPPER [[@labirint_wrapper@]])
set(WORK [[@dir@]])
set(MAZE [[@maze@]])
set(MAZE_AS [[@maze_as@]])
set(GROW [[@grow@]])
set(DIRS [[@dirs@]])
set(ARGS [[@args@]])
set(EXPECT [[@expect@]])
set(STDOUT [[@out@]])
set(STDERR [[@err@]])
set(ROUTE_AS [[@route_as@]])
set(ROUTE [[@route_expect@]])
set(OLD [[@old@]])
set(SVG_AS [[@svg_as@]])
set(SVG [[@svg_expect@]])
set(MESSAGES [[@src@/messages]])
set(CRLF @labirint_crlf@)
]==] @ONLY)

  add_test(NAME "e2e.${name}"
    COMMAND "${CMAKE_COMMAND}" "-DEXE=$<TARGET_FILE:${target}>"
            "-DCASE=${dir}/case.cmake" -P "${src}/run_case.cmake")
  set_tests_properties("e2e.${name}" PROPERTIES
    LABELS e2e TIMEOUT "${LABIRINT_E2E_TIMEOUT}"
    FIXTURES_REQUIRED "${labirint_e2e_fixture}")
endfunction()
