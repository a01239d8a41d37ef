# Checks that the README shows the worked example as labirint-view draws it:
# cmake -DREADME=README.md -DTEXT=picture.txt -P readme_check.cmake
file(READ "${README}" readme)
file(READ "${TEXT}" text)
string(FIND "${readme}" "```\n${text}```\n" at)
if(at LESS 0)
  message(FATAL_ERROR "${README} does not show ${TEXT} in a code block:\n${text}")
endif()
string(FIND "${readme}" "![" image)
string(FIND "${readme}" "](examples/maze.svg)" svg)
if(image LESS 0 OR svg LESS 0)
  message(FATAL_ERROR "${README} does not show examples/maze.svg")
endif()
