# End-to-end cases: one maze fixture, one command line, one outcome each.
# See e2e.cmake for the keywords.

# ---- command line: which files are used ----
labirint_case(args_none MAZE worked_example.txt AS input.txt
  EXPECT ok ROUTE output.txt worked_example.txt)
labirint_case(args_one MAZE worked_example.txt ARGS maze.txt
  EXPECT ok ROUTE output.txt worked_example.txt)
labirint_case(args_two_replaces_old_route MAZE worked_example.txt
  ARGS maze.txt route.txt OLD old_route.txt
  EXPECT ok ROUTE route.txt worked_example.txt)
labirint_case(args_three_means_defaults MAZE worked_example.txt AS input.txt
  ARGS nosuch.txt route.txt extra.txt
  EXPECT ok ROUTE output.txt worked_example.txt)

# ---- names outside ASCII (on Windows outside the ANSI code page), and spaces ----
labirint_case(name_cyrillic MAZE worked_example.txt AS лабиринт.txt
  ARGS лабиринт.txt маршрут.txt EXPECT ok ROUTE маршрут.txt worked_example.txt)
labirint_case(name_cjk MAZE worked_example.txt AS 迷宫.txt
  ARGS 迷宫.txt 路线.txt EXPECT ok ROUTE 路线.txt worked_example.txt)
labirint_case(name_with_spaces MAZE worked_example.txt AS "my maze.txt"
  ARGS "my maze.txt" "my route.txt" EXPECT ok ROUTE "my route.txt" worked_example.txt)

# ---- maze file that fails ----
labirint_case(maze_missing MAZE - ARGS nosuch.txt route.txt
  EXPECT load ROUTE route.txt NONE)
labirint_case(maze_is_folder MAZE - DIRS maze.d ARGS maze.d route.txt
  EXPECT load ROUTE route.txt NONE)
labirint_case(maze_line_too_long MAZE line_too_long.txt ARGS maze.txt route.txt
  OLD old_route.txt EXPECT load ROUTE route.txt KEEP)
labirint_case(maze_too_many_rows MAZE too_many_rows.txt ARGS maze.txt route.txt
  EXPECT load ROUTE route.txt NONE)
labirint_case(maze_binary MAZE binary.bin ARGS maze.txt route.txt
  EXPECT load ROUTE route.txt NONE)
labirint_case(maze_1gb_line MAZE ok_then_nuls.txt GROW 1073741824
  ARGS maze.txt route.txt OLD old_route.txt EXPECT load ROUTE route.txt KEEP)
labirint_case(maze_dev_zero NATIVE MAZE - ARGS /dev/zero route.txt
  OLD old_route.txt EXPECT load ROUTE route.txt KEEP)

# ---- route file that fails ----
labirint_case(route_is_folder MAZE worked_example.txt DIRS out ARGS maze.txt out
  EXPECT save)
labirint_case(route_folder_missing MAZE worked_example.txt
  ARGS maze.txt nodir/route.txt EXPECT save ROUTE nodir/route.txt NONE)
labirint_case(route_dev_full NATIVE MAZE worked_example.txt
  ARGS maze.txt /dev/full EXPECT save)

# ---- no route ----
labirint_case(no_route MAZE no_route.txt ARGS maze.txt route.txt
  OLD old_route.txt EXPECT noroute ROUTE route.txt KEEP)
labirint_case(no_route_empty_maze MAZE empty.txt ARGS maze.txt route.txt
  EXPECT noroute ROUTE route.txt NONE)
labirint_case(no_route_no_start MAZE no_start.txt ARGS maze.txt route.txt
  EXPECT noroute ROUTE route.txt NONE)

# ---- mazes that once hung, or read outside the grid ----
labirint_case(gap_in_left_wall MAZE gap_in_left_wall.txt ARGS maze.txt route.txt
  EXPECT ok ROUTE route.txt gap_in_left_wall.txt)
labirint_case(short_last_line MAZE short_last_line.txt ARGS maze.txt route.txt
  EXPECT ok ROUTE route.txt short_last_line.txt)
labirint_case(edge_of_grid MAZE edge_of_grid.txt ARGS maze.txt route.txt
  EXPECT ok ROUTE route.txt edge_of_grid.txt)

# ---- contents ----
labirint_case(crlf_line_ends MAZE worked_example_crlf.txt ARGS maze.txt route.txt
  EXPECT ok ROUTE route.txt worked_example.txt)
labirint_case(nul_cells_are_walls MAZE nul_cells.txt ARGS maze.txt route.txt
  EXPECT ok ROUTE route.txt nul_cells.txt)
labirint_case(finish_beside_start MAZE finish_beside_start.txt
  ARGS maze.txt route.txt EXPECT ok ROUTE route.txt empty.txt)
labirint_case(route_of_one_cell MAZE route_of_one_cell.txt ARGS maze.txt route.txt
  EXPECT ok ROUTE route.txt empty.txt)
