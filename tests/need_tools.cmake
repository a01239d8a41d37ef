# need_tools(name...): find each program, into TOOL_<name>; when one is
# missing, print SKIPPED and return from the calling script, except under
# CI, where the check must run and so fails.
macro(need_tools)
  foreach(tool ${ARGN})
    find_program(TOOL_${tool} ${tool})
    if(NOT TOOL_${tool})
      if("$ENV{CI}" STREQUAL "true")
        message(FATAL_ERROR "${tool} is missing, and CI must run this check")
      endif()
      message("SKIPPED: ${tool} is missing")
      return()
    endif()
  endforeach()
endmacro()
