# Runs labirint-gen without --seed twice and once with the seed the first
# run reported: cmake -DEXE=labirint-gen -DCASE=case.cmake -P gen_seed.cmake,
# case.cmake setting WRAPPER (the command that runs it, or nothing) and WORK.
# The report is one line on standard error; the command it names, pasted
# as it is, makes the same maze again, and two runs without a seed draw
# different seeds. A data set without --seed reports its first seed the same
# way, its standard error no terminal, and the command it names makes the
# same lines again.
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

gen(--count 20 --size 9x9 --algorithm prim --jsonl first.jsonl)
if(NOT status EQUAL 0 OR out OR NOT err MATCHES
    "^labirint-gen: первое зерно ([0-9]+); то же самое ещё раз: labirint-gen ([^\r\n]*)\r?\n$")
  message(FATAL_ERROR "--count without --seed: status ${status}, the seed not told: '${err}'")
endif()
set(first_seed "${CMAKE_MATCH_1}")
set(again_command "${CMAKE_MATCH_2}")
separate_arguments(again_command UNIX_COMMAND "${again_command}")
# The command names its file: run as printed, it makes the same file again.
file(READ "${WORK}/first.jsonl" first)
file(REMOVE "${WORK}/first.jsonl")
gen(${again_command})
file(READ "${WORK}/first.jsonl" again)
if(NOT status EQUAL 0 OR err OR NOT first STREQUAL again OR NOT first MATCHES "\"${first_seed}\"")
  message(FATAL_ERROR "${again_command} does not make the lines again (see ${WORK})")
endif()
message("${command} made the same maze again, ${again_command} the same lines")
