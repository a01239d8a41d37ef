# Checks a man page: no message from `mandoc -T lint`, and `man -l` renders
# it without a warning and within 80 columns: cmake -DPAGE=page.1 -P man_check.cmake
# Without mandoc or man it prints SKIPPED, except under CI, where it fails.
include("${CMAKE_CURRENT_LIST_DIR}/need_tools.cmake")
need_tools(mandoc man)

execute_process(COMMAND "${TOOL_mandoc}" -T lint -W all "${PAGE}"
  OUTPUT_VARIABLE lint ERROR_VARIABLE lint RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR lint)
  message(FATAL_ERROR "mandoc -T lint ${PAGE} (status ${rc}):\n${lint}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E env MANWIDTH=80 "${TOOL_man}" --warnings -l "${PAGE}"
  OUTPUT_VARIABLE text ERROR_VARIABLE warnings RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR warnings OR NOT text MATCHES "NAME.*SYNOPSIS.*EXIT STATUS")
  message(FATAL_ERROR "man -l ${PAGE} (status ${rc}):\n${warnings}\n${text}")
endif()

# Every line fits an 80-column terminal: wc -L counts characters, not bytes.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env MANWIDTH=80 "${TOOL_man}" -l "${PAGE}"
  COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 wc -L
  OUTPUT_VARIABLE width OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT width MATCHES "^[0-9]+$" OR width GREATER 80)
  message(FATAL_ERROR "man -l ${PAGE}: a line of ${width} columns, more than 80")
endif()
