# Runs one end-to-end case: cmake -DEXE=labirint -DCASE=case.cmake -P run_case.cmake
#
# Lays out a fresh working folder, runs the executable there (through the
# wrapper, if any), and compares the exit status, the bytes of standard
# output (and, for labirint-view, of standard error), the bytes of the route
# file and of the SVG picture with what the case expects.

cmake_minimum_required(VERSION 3.20)
include("${CASE}")

# ---- expected outcome ----

# The solver's outcomes fix its status and message; a case of labirint-view
# gives its status as a number and its standard output and error as files.
set(outcomes ok 0 "" load 255 load.txt save 254 save.txt noroute 253 noroute.txt)
set(check_stderr OFF)
if(EXPECT MATCHES "^[0-9]+$")
  set(want_status "${EXPECT}")
  set(message_file "${STDOUT}")
  set(check_stderr ON)
else()
  list(FIND outcomes "${EXPECT}" at)
  if(at LESS 0)
    message(FATAL_ERROR "unknown outcome '${EXPECT}'")
  endif()
  math(EXPR at_status "${at} + 1")
  math(EXPR at_message "${at} + 2")
  list(GET outcomes ${at_status} want_status)
  list(GET outcomes ${at_message} message_file)
  if(message_file)
    set(message_file "${MESSAGES}/${message_file}")
  endif()
endif()

# Reads a file as hex; text fixtures get CR LF line ends for a text-mode build.
function(expected_hex file out)
  file(READ "${file}" text)
  if(CRLF)
    string(REPLACE "\n" "\r\n" text "${text}")
  endif()
  string(HEX "${text}" hex)
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

# ---- working folder ----

set(run "${WORK}/run")
file(REMOVE_RECURSE "${run}")
file(MAKE_DIRECTORY "${run}")
foreach(d IN LISTS DIRS)
  file(MAKE_DIRECTORY "${run}/${d}")
endforeach()
if(MAZE)
  configure_file("${MAZE}" "${run}/${MAZE_AS}" COPYONLY)
endif()
if(GROW)
  execute_process(COMMAND truncate -s "${GROW}" "${run}/${MAZE_AS}"
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot grow ${MAZE_AS} to ${GROW} bytes")
  endif()
endif()
if(OLD)
  configure_file("${OLD}" "${run}/${ROUTE_AS}" COPYONLY)
endif()

# ---- run ----

execute_process(
  COMMAND ${WRAPPER} "${EXE}" ${ARGS}
  WORKING_DIRECTORY "${run}"
  OUTPUT_FILE "${WORK}/stdout"
  ERROR_FILE "${WORK}/stderr"
  RESULT_VARIABLE status)

# ---- compare ----

set(failures "")

if(NOT status STREQUAL want_status)
  file(READ "${WORK}/stderr" err)
  string(APPEND failures "exit status ${status}, expected ${want_status}\n${err}")
endif()

# Compares the bytes of a captured stream with an expected file (or none).
function(compare_stream stream expected)
  file(READ "${WORK}/${stream}" got_hex HEX)
  set(want_hex "")
  if(expected)
    expected_hex("${expected}" want_hex)
  endif()
  if(NOT got_hex STREQUAL want_hex)
    file(READ "${WORK}/${stream}" got)
    set(failures "${failures}${stream} differs from '${expected}':\n  got hex  '${got_hex}'\n  want hex '${want_hex}'\n  got text '${got}'\n" PARENT_SCOPE)
  endif()
endfunction()

compare_stream(stdout "${message_file}")
if(check_stderr)
  compare_stream(stderr "${STDERR}")
endif()

set(route "${run}/${ROUTE_AS}")
if(NOT ROUTE_AS)
  # The case names no route file to check (a device, a folder).
elseif(ROUTE STREQUAL "NONE")
  if(EXISTS "${route}")
    string(APPEND failures "${ROUTE_AS} exists but should not\n")
  endif()
else()
  if(ROUTE STREQUAL "KEEP")
    file(READ "${OLD}" old_text HEX)
    set(want_hex "${old_text}")
  else()
    expected_hex("${ROUTE}" want_hex)
  endif()
  if(NOT EXISTS "${route}" OR IS_DIRECTORY "${route}")
    string(APPEND failures "${ROUTE_AS} was not written\n")
  else()
    file(READ "${route}" got_hex HEX)
    if(NOT got_hex STREQUAL want_hex)
      string(APPEND failures "${ROUTE_AS} differs from ${ROUTE} (see ${route})\n")
    endif()
  endif()
endif()

# The SVG picture is written as bytes, the same on every platform.
if(SVG_AS)
  set(svg "${run}/${SVG_AS}")
  if(SVG STREQUAL "NONE")
    if(EXISTS "${svg}" AND NOT IS_DIRECTORY "${svg}")
      string(APPEND failures "${SVG_AS} exists but should not\n")
    endif()
  elseif(NOT EXISTS "${svg}")
    string(APPEND failures "${SVG_AS} was not written\n")
  else()
    file(READ "${svg}" got_hex HEX)
    file(READ "${SVG}" want_hex HEX)
    if(NOT got_hex STREQUAL want_hex)
      string(APPEND failures "${SVG_AS} differs from ${SVG} (see ${svg})\n")
    endif()
  endif()
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
