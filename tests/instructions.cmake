# Counts the instructions of a whole run of one program, by callgrind, and
# fails above LIMIT. RUN names the run:
#   solve     labirint on the 128 by 128 open room (15,749 route lines)
#   generate  labirint-gen --algorithm eller --size 128x128 --seed 1
#   check     labirint-view checking labirint's route in that maze (the
#             maze and the route are made first, and not counted)
#   line      a default data set's line of SIZE (128x128 unless given;
#             --count 16 less --count 8, from seed 1, over 8)
#   maze_line a line of --fields maze, the same way, its limit LIMIT_TENTHS
#             tenths of what making its maze (Generate) takes in that run
#   figures   labirint-view --stats --json on the 128 by 128 backtracker maze
#             of seed 3, above the start-up of labirint-gen --help, its limit
#             LIMIT, or LIMIT_TENTHS tenths of what labirint-gen takes to make
#             it above that start-up
#   cmake -DRUN=solve -DLABIRINT=exe -DMAZE=open_room_128.txt -DWORK=folder -DLIMIT=n
#         -P instructions.cmake
#   cmake -DRUN=generate|check|line|maze_line|figures -DLABIRINT=exe -DGEN=exe -DVIEW=exe -DWORK=folder
#         -DLIMIT=n|-DLIMIT_TENTHS=n -P instructions.cmake
# A count, not a time: callgrind counts the same instructions for the same
# program and input however loaded the machine is, so a change that makes
# the run dearer fails here at once, with no timing noise to hide it.
# Without valgrind it prints SKIPPED, except under CI, where it fails.
include("${CMAKE_CURRENT_LIST_DIR}/need_tools.cmake")
if(NOT SIZE)
  set(SIZE 128x128)
endif()
need_tools(valgrind)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Runs the command (a program and its arguments) with standard output into the
# file out; fails unless it ends with status 0. With count, the run is under
# callgrind and its instruction count goes to the variable count names (only
# inside the functions that COLLECT names, and their callees, when it is set).
function(run_program what out count)
  set(tool "")
  if(count)
    set(tool "${TOOL_valgrind}" --tool=callgrind --callgrind-out-file=/dev/null)
    if(COLLECT)
      list(APPEND tool "--toggle-collect=${COLLECT}")
    endif()
  endif()
  execute_process(COMMAND ${tool} ${ARGN}
    OUTPUT_FILE "${out}" RESULT_VARIABLE rc ERROR_VARIABLE log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (status ${rc}):\n${log}")
  endif()
  if(count)
    if(NOT log MATCHES "Collected : ([0-9]+)")
      message(FATAL_ERROR "no instruction count in callgrind's output:\n${log}")
    endif()
    set(${count} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  endif()
endfunction()

# Fails unless the file holds lines lines.
function(expect_lines file lines what)
  file(STRINGS "${file}" got)
  list(LENGTH got n)
  if(NOT n EQUAL lines)
    message(FATAL_ERROR "${what} has ${n} lines, not ${lines}")
  endif()
endfunction()

set(eller --algorithm eller --size 128x128 --seed 1)
if(RUN STREQUAL "solve")
  run_program("the solver on the open room" "${WORK}/out.txt" instructions
    "${LABIRINT}" "${MAZE}" "${WORK}/route.txt")
  expect_lines("${WORK}/route.txt" 15749 "the open room's route")
  set(what "the open room")
elseif(RUN STREQUAL "generate")
  run_program("labirint-gen ${eller}" "${WORK}/maze.txt" instructions "${GEN}" ${eller})
  expect_lines("${WORK}/maze.txt" 128 "the eller maze")
  set(what "making the eller maze")
elseif(RUN STREQUAL "check")
  run_program("labirint-gen ${eller}" "${WORK}/maze.txt" "" "${GEN}" ${eller})
  run_program("the solver on the eller maze" "${WORK}/out.txt" ""
    "${LABIRINT}" "${WORK}/maze.txt" "${WORK}/route.txt")
  # Status 0: labirint-view found the route valid.
  run_program("labirint-view checking the solver's route" "${WORK}/view.txt" instructions
    "${VIEW}" "${WORK}/maze.txt" "${WORK}/route.txt")
  set(what "checking the solver's route in the eller maze")
elseif(RUN STREQUAL "line" OR RUN STREQUAL "maze_line")
  # The lines of a long run: --count 16 less --count 8, so that start-up and the last chunk's
  # wait count for nothing.
  set(fields "")
  if(RUN STREQUAL "maze_line")
    set(fields --fields maze)
  endif()
  foreach(n 8 16)
    set(make --count ${n} --seed 1 --size ${SIZE} --jobs 1 ${fields} --jsonl -)
    run_program("labirint-gen ${make}" "${WORK}/set.jsonl" all_${n} "${GEN}" ${make})
    expect_lines("${WORK}/set.jsonl" ${n} "the data set")
    if(fields)
      set(COLLECT "Generate*")
      run_program("labirint-gen ${make}" "${WORK}/set.jsonl" made_${n} "${GEN}" ${make})
      unset(COLLECT)
    endif()
  endforeach()
  math(EXPR instructions "(${all_16} - ${all_8}) / 8")
  set(what "a data set's default line of ${SIZE}")
  if(fields)
    math(EXPR made "(${made_16} - ${made_8}) / 8")
    math(EXPR LIMIT "${made} * ${LIMIT_TENTHS} / 10")
    set(what "a line of --fields maze of 128 by 128, making its maze ${made}, ")
    string(APPEND what "${LIMIT_TENTHS} tenths of that")
  endif()
elseif(RUN STREQUAL "figures")
  # Of the mazes tools/bench.sh measures, the one whose figures cost most against its making.
  set(make --algorithm backtracker --size 128x128 --seed 3 -o "${WORK}/maze.txt")
  run_program("labirint-gen --help" "${WORK}/help.txt" base "${GEN}" --help)
  run_program("labirint-gen ${make}" "${WORK}/out.txt" made "${GEN}" ${make})
  run_program("labirint-view --stats --json" "${WORK}/figures.json" figures
    "${VIEW}" --stats --json "${WORK}/maze.txt")
  math(EXPR instructions "${figures} - ${base}")
  math(EXPR made "${made} - ${base}")
  set(what "the figures of the backtracker maze of seed 3 above start-up, making it ${made}")
  if(LIMIT_TENTHS)
    math(EXPR LIMIT "${made} * ${LIMIT_TENTHS} / 10")
    string(APPEND what ", ${LIMIT_TENTHS} tenths of that")
  endif()
else()
  message(FATAL_ERROR
    "RUN must be solve, generate, check, line, maze_line or figures, not '${RUN}'")
endif()
message("${what}: ${instructions} instructions, limit ${LIMIT}")
if(instructions GREATER LIMIT)
  message(FATAL_ERROR "${what} takes ${instructions} instructions, over ${LIMIT}")
endif()
