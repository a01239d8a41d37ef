# End-to-end cases of labirint: one maze, one command line, one outcome each.
# See e2e.cmake for the keywords. The route file is written in text mode.

function(labirint_case name)
  e2e_case(${name} PROGRAM labirint ${ARGN})
endfunction()

set(load STATUS 255 OUT labirint/out/load.txt)
set(save STATUS 254 OUT labirint/out/save.txt)
set(noroute STATUS 253 OUT labirint/out/noroute.txt)
set(old ROUTE labirint/routes/old_route.txt)

# ---- command line: which files are used ----
labirint_case(args_none MAZE mazes/worked_example.txt input.txt
  STATUS 0 TEXT output.txt labirint/routes/worked_example.txt)
labirint_case(args_one MAZE mazes/worked_example.txt ARGS maze.txt
  STATUS 0 TEXT output.txt labirint/routes/worked_example.txt)
labirint_case(args_two_replaces_old_route MAZE mazes/worked_example.txt ${old}
  ARGS maze.txt route.txt STATUS 0 TEXT route.txt labirint/routes/worked_example.txt)
labirint_case(args_three_means_defaults MAZE mazes/worked_example.txt input.txt
  ARGS nosuch.txt route.txt extra.txt
  STATUS 0 TEXT output.txt labirint/routes/worked_example.txt)

# ---- names outside ASCII (on Windows outside the ANSI code page), and spaces ----
labirint_case(name_cyrillic MAZE mazes/worked_example.txt лабиринт.txt
  ARGS лабиринт.txt маршрут.txt STATUS 0 TEXT маршрут.txt labirint/routes/worked_example.txt)
labirint_case(name_cjk MAZE mazes/worked_example.txt 迷宫.txt
  ARGS 迷宫.txt 路线.txt STATUS 0 TEXT 路线.txt labirint/routes/worked_example.txt)
labirint_case(name_with_spaces MAZE mazes/worked_example.txt "my maze.txt"
  ARGS "my maze.txt" "my route.txt"
  STATUS 0 TEXT "my route.txt" labirint/routes/worked_example.txt)

# ---- maze file that fails ----
labirint_case(maze_missing ARGS nosuch.txt route.txt ${load} FILE route.txt NONE)
labirint_case(maze_is_folder DIRS maze.d ARGS maze.d route.txt ${load} FILE route.txt NONE)
labirint_case(maze_line_too_long MAZE mazes/line_too_long.txt ${old} ARGS maze.txt route.txt
  ${load})
labirint_case(maze_too_many_rows MAZE mazes/too_many_rows.txt ARGS maze.txt route.txt
  ${load} FILE route.txt NONE)
labirint_case(maze_binary MAZE mazes/binary.bin ARGS maze.txt route.txt
  ${load} FILE route.txt NONE)
labirint_case(maze_1gb_line MAZE mazes/ok_then_nuls.txt GROW 1073741824 ${old}
  ARGS maze.txt route.txt ${load})
labirint_case(maze_dev_zero NATIVE ${old} ARGS /dev/zero route.txt ${load})

# ---- route file that fails ----
labirint_case(route_is_folder MAZE mazes/worked_example.txt DIRS out ARGS maze.txt out ${save})
labirint_case(route_folder_missing MAZE mazes/worked_example.txt
  ARGS maze.txt nodir/route.txt ${save} FILE nodir/route.txt NONE)
labirint_case(route_dev_full NATIVE MAZE mazes/worked_example.txt
  ARGS maze.txt /dev/full ${save})
labirint_case(help_to_full_disk NATIVE ARGS --help STDOUT_TO /dev/full STATUS 254)
labirint_case(version_to_full_disk NATIVE ARGS --version STDOUT_TO /dev/full STATUS 254)

# ---- no route ----
labirint_case(no_route MAZE mazes/no_route.txt ${old} ARGS maze.txt route.txt ${noroute})
labirint_case(no_route_empty_maze MAZE mazes/empty.txt ARGS maze.txt route.txt
  ${noroute} FILE route.txt NONE)
labirint_case(no_route_no_start MAZE mazes/no_start.txt ARGS maze.txt route.txt
  ${noroute} FILE route.txt NONE)

# ---- mazes that once hung, or read outside the grid ----
labirint_case(gap_in_left_wall MAZE mazes/gap_in_left_wall.txt ARGS maze.txt route.txt
  STATUS 0 TEXT route.txt labirint/routes/gap_in_left_wall.txt)
labirint_case(short_last_line MAZE mazes/short_last_line.txt ARGS maze.txt route.txt
  STATUS 0 TEXT route.txt labirint/routes/short_last_line.txt)
labirint_case(edge_of_grid MAZE mazes/edge_of_grid.txt ARGS maze.txt route.txt
  STATUS 0 TEXT route.txt labirint/routes/edge_of_grid.txt)

# ---- contents ----
labirint_case(crlf_line_ends MAZE mazes/worked_example_crlf.txt ARGS maze.txt route.txt
  STATUS 0 TEXT route.txt labirint/routes/worked_example.txt)
labirint_case(nul_cells_are_walls MAZE mazes/nul_cells.txt ARGS maze.txt route.txt
  STATUS 0 TEXT route.txt labirint/routes/nul_cells.txt)
labirint_case(finish_beside_start MAZE mazes/finish_beside_start.txt
  ARGS maze.txt route.txt STATUS 0 TEXT route.txt labirint/routes/empty.txt)
labirint_case(route_of_one_cell MAZE mazes/route_of_one_cell.txt ARGS maze.txt route.txt
  STATUS 0 TEXT route.txt labirint/routes/empty.txt)
# Two starts: the search begins at the last one the loader reads.
labirint_case(two_starts_last_counts MAZE mazes/two_starts.txt ARGS maze.txt route.txt
  STATUS 0 TEXT route.txt labirint/routes/two_starts.txt)

# ---- the route never replaces the maze, by whatever name it reaches it ----
labirint_case(route_is_maze MAZE mazes/worked_example.txt ARGS maze.txt maze.txt ${save})
labirint_case(route_is_maze_by_dot_name MAZE mazes/worked_example.txt
  ARGS maze.txt ./maze.txt ${save})
labirint_case(route_is_maze_through_folder MAZE mazes/worked_example.txt DIRS sub
  ARGS maze.txt sub/../maze.txt ${save})
labirint_case(route_is_hard_link_to_maze MAZE mazes/worked_example.txt LINK link.txt maze.txt
  ARGS maze.txt link.txt ${save})
labirint_case(route_is_symbolic_link_to_maze MAZE mazes/worked_example.txt
  SYMLINK link.txt maze.txt ARGS maze.txt link.txt ${save})
labirint_case(maze_is_symbolic_link_to_route MAZE mazes/worked_example.txt
  SYMLINK link.txt maze.txt ARGS link.txt maze.txt ${save})
# Windows: a name in another case, with a trailing dot or through a
# backslash is the same file.
if(WIN32)
  labirint_case(route_is_maze_in_other_case MAZE mazes/worked_example.txt
    ARGS maze.txt MAZE.TXT ${save})
  labirint_case(route_is_maze_in_other_case_cyrillic MAZE mazes/worked_example.txt лаб.txt
    ARGS лаб.txt ЛАБ.txt ${save})
  labirint_case(route_is_maze_with_trailing_dot MAZE mazes/worked_example.txt
    ARGS maze.txt maze.txt. ${save})
  labirint_case(route_is_maze_through_backslash MAZE mazes/worked_example.txt DIRS sub
    ARGS maze.txt "sub\\..\\maze.txt" ${save})
endif()

# ---- --help, -h and --version, only as the only argument ----
labirint_case(help ARGS --help STATUS 0 OUT labirint/out/help.txt)
labirint_case(short_help ARGS -h STATUS 0 OUT labirint/out/help.txt)
labirint_case(version ARGS --version STATUS 0 OUT labirint/out/version.txt)
labirint_case(maze_named_help MAZE mazes/worked_example.txt --help
  ARGS ./--help route.txt STATUS 0 TEXT route.txt labirint/routes/worked_example.txt)
labirint_case(help_beside_a_route_is_a_maze_name ARGS --help route.txt
  ${load} FILE route.txt NONE)

# ---- devices take the route in place ----
# A name of standard output is that stream, written through as it is (own_descriptors.py:
# after what it held).
labirint_case(route_to_stdout_by_its_name NATIVE MAZE mazes/worked_example.txt
  ARGS maze.txt /dev/stdout STATUS 0 OUT labirint/routes/worked_example.txt)
labirint_case(route_dev_null NATIVE MAZE mazes/worked_example.txt ARGS maze.txt /dev/null
  STATUS 0)
if(WIN32)
  labirint_case(route_nul MAZE mazes/worked_example.txt ARGS maze.txt NUL
    STATUS 0 FILE NUL NONE)
  labirint_case(route_nul_with_extension MAZE mazes/worked_example.txt ARGS maze.txt nul.txt
    STATUS 0 FILE nul.txt NONE)
endif()

# ---- the route of labirint-gen's README maze: its --solution is this file ----
labirint_case(gen_readme_maze MAZE gen/out/kruskal.txt ARGS maze.txt route.txt
  STATUS 0 TEXT route.txt gen/routes/kruskal.txt)
