# Counts the instructions of a whole run of the solver on the 128 by 128 open
# room (15,749 route lines) and fails above LIMIT:
#   cmake -DEXE=labirint -DMAZE=open_room_128.txt -DWORK=folder -DLIMIT=n -P instructions.cmake
# A count, not a time: callgrind counts the same instructions for the same
# program and input however loaded the machine is, so a change that makes
# the run dearer fails here at once, with no timing noise to hide it.
# Without valgrind it prints SKIPPED, except under CI, where it fails.
include("${CMAKE_CURRENT_LIST_DIR}/need_tools.cmake")
need_tools(valgrind)

file(MAKE_DIRECTORY "${WORK}")

execute_process(
  COMMAND "${TOOL_valgrind}" --tool=callgrind --callgrind-out-file=/dev/null
          "${EXE}" "${MAZE}" "${WORK}/route.txt"
  RESULT_VARIABLE rc ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the solver failed on the open room (status ${rc}):\n${log}")
endif()
file(STRINGS "${WORK}/route.txt" lines)
list(LENGTH lines count)
if(NOT count EQUAL 15749)
  message(FATAL_ERROR "the open room's route has ${count} lines, not 15749")
endif()
if(NOT log MATCHES "Collected : ([0-9]+)")
  message(FATAL_ERROR "no instruction count in callgrind's output:\n${log}")
endif()
set(instructions "${CMAKE_MATCH_1}")
message("open room: ${instructions} instructions, limit ${LIMIT}")
if(instructions GREATER LIMIT)
  message(FATAL_ERROR "the open room takes ${instructions} instructions, over ${LIMIT}")
endif()
