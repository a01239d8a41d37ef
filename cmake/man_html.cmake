# Writes a man page as HTML for the Windows ZIP: cmake -DMANDOC=mandoc
# -DPAGE=man/labirint.1 -DOUT=labirint.1.html "-DPAGES=labirint;labirint-view;labirint-gen"
# -P man_html.cmake. mandoc -T html links no .BR reference of a man(7) page,
# so each "name(1)" of the toolkit's pages becomes a link to that page's file
# beside it, name.1.html, and the example maze is named where the ZIP has it.
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND "${MANDOC}" -T html "${PAGE}" OUTPUT_VARIABLE html RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "mandoc -T html ${PAGE}: ${status}")
endif()
foreach(name IN LISTS PAGES)
  string(REPLACE "<b>${name}</b>(1)" "<a href=\"${name}.1.html\"><b>${name}</b>(1)</a>" html
    "${html}")
endforeach()
# In the ZIP the example maze is beside the programs, not in Debian's folder of examples.
string(REPLACE "/usr/share/doc/labirint/examples/maze.txt" "maze.txt" html "${html}")
file(WRITE "${OUT}" "${html}")
