# Runs one end-to-end case: cmake -DEXE=program -DCASE=case.cmake -P run_case.cmake
#
# Lays out a fresh working folder with the case's inputs, runs the program
# there (through the wrapper, if any), and compares the exit status, the
# bytes of standard output and error, and of every file the case names,
# with what it expects; an input it does not name must keep its bytes.
#
# With LABIRINT_UPDATE_GOLDENS=1 in the environment (tools/update-goldens.sh)
# a golden that differs is rewritten with the bytes the program wrote,
# instead of failing the case, provided everything else (the exit status,
# NONE, KEEP, the inputs) passes. Only a native build without a wrapper may
# do it: the goldens hold LF line ends.

cmake_minimum_required(VERSION 3.20)
include("${CASE}")
set(update "$ENV{LABIRINT_UPDATE_GOLDENS}")
if(update AND (CRLF OR WRAPPER))
  message(FATAL_ERROR "LABIRINT_UPDATE_GOLDENS: only the native build without a wrapper writes goldens")
endif()

set(run "${WORK}/run")
file(REMOVE_RECURSE "${run}")
file(MAKE_DIRECTORY "${run}")
foreach(d IN LISTS DIRS)
  file(MAKE_DIRECTORY "${run}/${d}")
endforeach()
set(pairs "${INPUTS}")
set(input_names "")
while(pairs)
  list(POP_FRONT pairs fixture as)
  configure_file("${fixture}" "${run}/${as}" COPYONLY)
  set("input_${as}" "${fixture}")
  list(APPEND input_names "${as}")
endwhile()
if(GROW)
  list(GET input_names 0 maze)
  execute_process(COMMAND truncate -s "${GROW}" "${run}/${maze}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot grow ${maze} to ${GROW} bytes")
  endif()
  list(REMOVE_ITEM input_names "${maze}") # no longer its fixture's bytes
endif()

foreach(kind LINK SYMLINK)
  if(${kind})
    list(GET ${kind} 0 name)
    list(GET ${kind} 1 target)
    if(kind STREQUAL "SYMLINK")
      file(CREATE_LINK "${target}" "${run}/${name}" SYMBOLIC)
    else()
      file(CREATE_LINK "${run}/${target}" "${run}/${name}")
    endif()
  endif()
endforeach()

set(stdout "${WORK}/stdout")
if(STDOUT_TO)
  set(stdout "${STDOUT_TO}")
  file(WRITE "${WORK}/stdout" "")
endif()
# Standard input: the case's fixture, read where it lies (so it keeps its
# bytes), a file copied into the working folder, or the runner's own when
# the case names none.
set(stdin_option "")
if(STDIN)
  set(stdin_option INPUT_FILE "${STDIN}")
elseif(STDIN_COPY)
  set(stdin_option INPUT_FILE "${run}/${STDIN_COPY}")
endif()
execute_process(
  COMMAND ${WRAPPER} "${EXE}" ${ARGS}
  WORKING_DIRECTORY "${run}"
  ${stdin_option}
  OUTPUT_FILE "${stdout}"
  ERROR_FILE "${WORK}/stderr"
  RESULT_VARIABLE status)

set(failures "")
set(updates "") # update mode: file;golden pairs to write
if(NOT status STREQUAL STATUS)
  file(READ "${WORK}/stderr" err)
  string(APPEND failures "exit status ${status}, expected ${STATUS}\n${err}")
endif()

# Compares the file at path with expect: a golden ("" for an empty file),
# NONE (no such file) or KEEP (the bytes of the input copied in as name).
# With text, a golden's line feeds become CR LF for a Windows build. In the
# update mode a golden that differs goes on the list of updates instead.
function(check_file name path expect text)
  if(expect STREQUAL "NONE")
    if(EXISTS "${path}" AND NOT IS_DIRECTORY "${path}")
      set(failures "${failures}${name} exists but should not\n" PARENT_SCOPE)
    endif()
    return()
  endif()
  set(want_hex "")
  if(expect STREQUAL "KEEP")
    if(NOT DEFINED "input_${name}")
      message(FATAL_ERROR "KEEP names ${name}, which the case does not copy in")
    endif()
    file(READ "${input_${name}}" want_hex HEX)
  elseif(update AND NOT expect STREQUAL "" AND NOT EXISTS "${expect}")
    set(want_hex "no golden yet") # a new case's golden: written below
  elseif(expect AND NOT text)
    file(READ "${expect}" want_hex HEX) # bytes as they are: a NUL ends a CMake string
  elseif(expect)
    file(READ "${expect}" want)
    if(text AND CRLF)
      string(REPLACE "\n" "\r\n" want "${want}")
    endif()
    string(HEX "${want}" want_hex)
  endif()
  if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
    set(failures "${failures}${name} was not written\n" PARENT_SCOPE)
    return()
  endif()
  file(READ "${path}" got_hex HEX)
  if(update AND NOT got_hex STREQUAL want_hex AND NOT expect MATCHES "^(KEEP|)$")
    set(updates ${updates} "${path}" "${expect}" PARENT_SCOPE)
  elseif(NOT got_hex STREQUAL want_hex)
    file(READ "${path}" got)
    set(failures "${failures}${name} differs from '${expect}' (see ${path}):\n  got hex  '${got_hex}'\n  want hex '${want_hex}'\n  got text '${got}'\n" PARENT_SCOPE)
  endif()
endfunction()

check_file(stdout "${WORK}/stdout" "${STDOUT}" ${STDOUT_TEXT})
check_file(stderr "${WORK}/stderr" "${STDERR}" ON)
set(checks "${CHECKS}")
while(checks)
  list(POP_FRONT checks name expect text)
  check_file("${name}" "${run}/${name}" "${expect}" "${text}")
  list(REMOVE_ITEM input_names "${name}")
endwhile()
foreach(name IN LISTS input_names)
  check_file("${name}" "${run}/${name}" KEEP OFF)
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()

# The update mode writes a case's goldens only when all else passed. Each is
# written beside the golden and renamed over it, so that cases sharing a
# golden never read it half written.
while(updates)
  list(POP_FRONT updates path expect)
  string(MD5 tag "${path}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E copy "${path}" "${expect}.${tag}.tmp") # bytes as they are
  file(RENAME "${expect}.${tag}.tmp" "${expect}")
  message(STATUS "updated ${expect}")
endwhile()
