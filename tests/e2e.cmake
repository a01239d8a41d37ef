# e2e_case(): one end-to-end case of one of the programs, run by
# run_case.cmake in an empty working folder of its own.
#
#   e2e_case(NAME PROGRAM target
#            [MAZE fixture [name]] [ROUTE fixture [name]] [DIRS dir...] [GROW bytes]
#            [LINK name file] [SYMLINK name file]
#            [ARGS arg...] [IN fixture | IN_COPY name] STATUS status [OUT golden | STDOUT_TO device] [ERR golden]
#            [FILE name expect]... [TEXT name expect]... [NATIVE] [BINARY])
#
# Every fixture and golden path is relative to tests/.
#   MAZE, ROUTE  copy a fixture into the working folder as name (default
#                maze.txt, route.txt) before the run.
#   DIRS         folders made there first; GROW extends the maze to that many
#                bytes with NULs (sparse).
#   LINK, SYMLINK  make name a hard or a symbolic link to a file copied in.
#   IN           standard input read from a fixture where it lies; IN_COPY
#                from a file copied into the working folder (the maze, say).
#   ARGS         the command line; STATUS the exit status as a POSIX shell
#                sees it (-1 is 255).
#   OUT, ERR     the expected standard output and error; without, empty.
#   STDOUT_TO    send standard output to a device instead (/dev/full, say).
#   FILE         a file the run leaves in the folder, compared byte for byte
#                with expect: a golden, NONE (must not exist) or KEEP (must
#                hold the bytes it was copied in with). TEXT is the same for
#                a file written in text mode.
#   NATIVE       the case uses Linux device files: not run for Windows.
#   BINARY       standard output is bytes, not text: compared with OUT as
#                it is, with no CR LF for Windows.
# A file copied in that no FILE or TEXT names must keep its bytes. Standard
# output and error, and TEXT files, have CR LF line ends on Windows: a
# golden's LF become CR LF there.

set(e2e_wrapper "${LABIRINT_E2E_WRAPPER}")
if(NOT e2e_wrapper AND CMAKE_CROSSCOMPILING)
  set(e2e_wrapper "${CMAKE_CROSSCOMPILING_EMULATOR}")
endif()
if(WIN32)
  set(e2e_crlf ON)
else()
  set(e2e_crlf OFF)
endif()

# Absolute path of a golden, or NONE or KEEP as they are.
function(e2e_expect expect out)
  if(expect MATCHES "^(NONE|KEEP)$")
    set(${out} "${expect}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_CURRENT_SOURCE_DIR}/${expect}" PARENT_SCOPE)
  endif()
endfunction()

function(e2e_case name)
  cmake_parse_arguments(PARSE_ARGV 1 C "NATIVE;BINARY" "PROGRAM;GROW;STATUS;OUT;ERR;STDOUT_TO;IN;IN_COPY"
    "MAZE;ROUTE;DIRS;LINK;SYMLINK;ARGS;FILE;TEXT")
  if(C_NATIVE AND WIN32)
    return()
  endif()
  if(NOT C_PROGRAM OR C_STATUS STREQUAL "")
    message(FATAL_ERROR "e2e case ${name}: PROGRAM and STATUS are required")
  endif()
  set(src "${CMAKE_CURRENT_SOURCE_DIR}")

  # Inputs: fixture;name pairs.
  set(inputs "")
  foreach(kind MAZE ROUTE)
    if(C_${kind})
      list(GET C_${kind} 0 fixture)
      string(TOLOWER "${kind}.txt" as)
      list(LENGTH C_${kind} n)
      if(n GREATER 1)
        list(GET C_${kind} 1 as)
      endif()
      list(APPEND inputs "${src}/${fixture}" "${as}")
    endif()
  endforeach()

  # Checks of files: name;expect;text triples.
  set(checks "")
  foreach(kind FILE TEXT)
    set(values "${C_${kind}}")
    list(LENGTH values n)
    math(EXPR odd "${n} % 2")
    if(odd)
      message(FATAL_ERROR "e2e case ${name}: ${kind} takes a name and what it must hold")
    endif()
    while(values)
      list(POP_FRONT values file expect)
      e2e_expect("${expect}" expect)
      if(kind STREQUAL "TEXT")
        list(APPEND checks "${file}" "${expect}" ON)
      else()
        list(APPEND checks "${file}" "${expect}" OFF)
      endif()
    endwhile()
  endforeach()
  set(out "")
  set(err "")
  set(out_text ON)
  if(C_BINARY)
    set(out_text OFF)
  endif()
  if(C_OUT)
    set(out "${src}/${C_OUT}")
  endif()
  if(C_ERR)
    set(err "${src}/${C_ERR}")
  endif()
  set(in "")
  if(C_IN)
    set(in "${src}/${C_IN}")
  endif()

  # The case's settings go into a small script of its own, so that lists
  # (arguments, the wrapper command) need no quoting on a command line.
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/e2e/${name}")
  file(CONFIGURE OUTPUT "${dir}/case.cmake" CONTENT [==[
set(WRAPPER [[@e2e_wrapper@]])
set(WORK [[@dir@]])
set(INPUTS [[@inputs@]])
set(DIRS [[@C_DIRS@]])
set(GROW [[@C_GROW@]])
set(LINK [[@C_LINK@]])
set(SYMLINK [[@C_SYMLINK@]])
set(STDOUT_TO [[@C_STDOUT_TO@]])
set(STDIN [[@in@]])
set(STDIN_COPY [[@C_IN_COPY@]])
set(ARGS [[@C_ARGS@]])
set(STATUS [[@C_STATUS@]])
set(STDOUT [[@out@]])
set(STDOUT_TEXT @out_text@)
set(STDERR [[@err@]])
set(CHECKS [[@checks@]])
set(CRLF @e2e_crlf@)
]==] @ONLY)

  add_test(NAME "e2e.${name}"
    COMMAND "${CMAKE_COMMAND}" "-DEXE=$<TARGET_FILE:${C_PROGRAM}>"
            "-DCASE=${dir}/case.cmake" -P "${src}/run_case.cmake")
  set_tests_properties("e2e.${name}" PROPERTIES
    LABELS e2e TIMEOUT "${LABIRINT_E2E_TIMEOUT}"
    FIXTURES_REQUIRED "${labirint_e2e_fixture}")
endfunction()
