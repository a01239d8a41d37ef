# Runs labirint-gen without --seed twice and once with the seed the first
# run reported: cmake -DEXE=labirint-gen -DCASE=case.cmake -P gen_seed.cmake,
# case.cmake setting WRAPPER (the command that runs it, or nothing) and WORK.
# The report is one line on standard error; the command it names, pasted
# as it is, makes the same maze again, and two runs without a seed draw
# different seeds.
cmake_minimum_required(VERSION 3.20)
include("${CASE}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Run labirint-gen with args in WORK; sets status, out and err.
function(gen)
  execute_process(COMMAND ${WRAPPER} "${EXE}" ${ARGN} WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(status "${status}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

set(seeds "")
foreach(run first second)
  gen(--algorithm wilson --size 41x21 --braid 30 --ends corners -o ${run}.txt)
  if(NOT status EQUAL 0 OR out)
    message(FATAL_ERROR "without --seed: status ${status}, output '${out}'")
  endif()
  if(NOT err MATCHES "^labirint-gen: зерно ([0-9]+); тот же лабиринт: labirint-gen ([^\r\n]*)\r?\n$")
    message(FATAL_ERROR "the seed is not reported as one line: '${err}'")
  endif()
  list(APPEND seeds "${CMAKE_MATCH_1}")
  if(run STREQUAL "first")
    set(command "${CMAKE_MATCH_2}")
  endif()
endforeach()
list(GET seeds 0 seed)
list(GET seeds 1 other)
if(seed STREQUAL other)
  message(FATAL_ERROR "two runs drew the same seed ${seed}")
endif()

separate_arguments(command UNIX_COMMAND "${command}")
gen(${command} -o again.txt)
if(NOT status EQUAL 0 OR err)
  message(FATAL_ERROR "with ${command}: status ${status}, '${err}'")
endif()
file(READ "${WORK}/first.txt" first HEX)
file(READ "${WORK}/again.txt" again HEX)
if(NOT first STREQUAL again)
  message(FATAL_ERROR "${command} does not make the maze again (see ${WORK})")
endif()
message("${command} made the same maze again")
