# The open room, the worst case of the search: SIZE by SIZE cells, "#" all
# round, the start in its top-left corner, the finish in place of the bottom
# wall below the bottom-right corner. The search snakes through every row
# (15,749 route lines at 128 by 128). The one place the room is made: the
# unit tests, the instruction guard, the fuzz seeds and the benchmarks all
# take it from here.
#
# In a CMake file: include(cmake/open_room.cmake), then
# labirint_open_room(size file). As a script:
# cmake -DSIZE=128 -DOUT=open_room_128.txt -P cmake/open_room.cmake

function(labirint_open_room size file)
  math(EXPR inner "${size} - 2")
  string(REPEAT "#" ${size} wall)
  string(REPEAT " " ${inner} inside)
  string(SUBSTRING "${inside}" 1 -1 rest)
  set(room "${wall}\n#>${rest}#\n")
  math(EXPR last "${size} - 2")
  foreach(row RANGE 2 ${last})
    string(APPEND room "#${inside}#\n")
  endforeach()
  string(SUBSTRING "${wall}" 0 ${inner} left)
  string(APPEND room "${left}<#\n")
  file(WRITE "${file}" "${room}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT SIZE OR NOT OUT)
    message(FATAL_ERROR "usage: cmake -DSIZE=n -DOUT=file -P open_room.cmake")
  endif()
  labirint_open_room(${SIZE} "${OUT}")
endif()
