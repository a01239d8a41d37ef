# Checks that the README shows each program's output as the program prints
# it now, and the example's SVG picture:
# cmake -DREADME=README.md "-DTEXTS=picture.txt;stats.txt" -P readme_check.cmake
file(READ "${README}" readme)
foreach(golden IN LISTS TEXTS)
  file(READ "${golden}" text)
  string(FIND "${readme}" "```\n${text}```\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "${README} does not show ${golden} in a code block:\n${text}")
  endif()
endforeach()
string(FIND "${readme}" "](examples/maze.svg)" svg)
if(svg LESS 0)
  message(FATAL_ERROR "${README} does not show examples/maze.svg")
endif()
# With -DIMAGES=a.svg;b.svg, the README must show those pictures as well.
foreach(picture IN LISTS IMAGES)
  string(FIND "${readme}" "](${picture})" at)
  if(at LESS 0)
    message(FATAL_ERROR "${README} does not show ${picture}")
  endif()
endforeach()
