# Checks what the Windows ZIP holds beside the programs: cmake -DBUILD=build/windows
# -DSHIPPED="maze.txt;LICENSE" "-DPAGES=labirint;labirint-view;labirint-gen" -P zip_check.cmake.
# Each man page's HTML links the other pages it names; the README's commands write no file the
# ZIP ships (running its examples must not replace the example maze); DEVELOPING.md says at
# its head that it belongs to the sources.
cmake_minimum_required(VERSION 3.20)
foreach(page IN LISTS PAGES)
  file(READ "${BUILD}/man/${page}.1.html" html)
  string(REGEX MATCHALL "<b>labirint[a-z-]*</b>\\(1\\)" named "${html}")
  string(REGEX MATCHALL "<a href=\"labirint[a-z-]*\\.1\\.html\"><b>labirint[a-z-]*</b>\\(1\\)</a>"
    linked "${html}")
  list(LENGTH named n)
  list(LENGTH linked k)
  if(n EQUAL 0 OR NOT n EQUAL k)
    message(FATAL_ERROR "${page}.1.html names ${n} pages and links ${k} of them")
  endif()
endforeach()
file(READ "${BUILD}/zip/README.md" readme)
string(REGEX REPLACE "[][`]" " " readme "${readme}") # brackets would hold a CMake list together
string(REGEX MATCHALL "(-o|--solution|--svg|--png|--gif|--jsonl) [^ \n]+" outputs "${readme}")
foreach(output IN LISTS outputs)
  string(REGEX REPLACE "^[^ ]+ " "" name "${output}")
  if(name IN_LIST SHIPPED)
    message(FATAL_ERROR "the README's '${output}' writes over ${name}, which the ZIP ships")
  endif()
endforeach()
# The man pages' examples write over nothing the ZIP ships either, and name the example maze
# where the ZIP has it, not where Debian installs it.
foreach(page IN LISTS PAGES)
  file(READ "${BUILD}/man/${page}.1.html" html)
  string(REGEX REPLACE "[][]" " " html "${html}")
  if(html MATCHES "/usr/share/doc/labirint/examples/")
    message(FATAL_ERROR "${page}.1.html names Debian's folder of examples, not the ZIP's maze")
  endif()
  string(REGEX MATCHALL "(-o|--solution|--svg|--jsonl) [^ \n<]+" outputs "${html}")
  foreach(output IN LISTS outputs)
    string(REGEX REPLACE "^[^ ]+ " "" name "${output}")
    if(name IN_LIST SHIPPED)
      message(FATAL_ERROR "${page}.1.html's '${output}' writes over ${name}, which the ZIP ships")
    endif()
  endforeach()
endforeach()
# /dev/stdout is no name on Windows: where the README names it, it says so.
if(readme MATCHES "/dev/stdout" AND NOT readme MATCHES "/dev/stdout[^.]*Windows has none")
  message(FATAL_ERROR "the README offers /dev/stdout without a word that Windows has none")
endif()
file(READ "${BUILD}/zip/DEVELOPING.md" developing)
if(NOT developing MATCHES "^# [^\n]*\n\n> This guide belongs to the sources")
  message(FATAL_ERROR "the ZIP's DEVELOPING.md does not say that it belongs to the sources")
endif()
message("the ZIP's man pages link each other; its README and man pages write over nothing it "
  "ships")
