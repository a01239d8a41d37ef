# End-to-end cases of labirint-view: one maze, one route file, one command
# line, one outcome each. See e2e.cmake for the keywords.

# ---- valid routes: the worked example, as the solver wrote it ----
view_case(worked_example MAZE worked_example.txt ROUTE routes/worked_example.txt
  ARGS maze.txt route.txt --svg maze.svg
  STATUS 0 OUT worked_example.txt SVG maze.svg examples/maze.svg)
view_case(defaults MAZE worked_example.txt AS input.txt
  ROUTE routes/worked_example.txt AS_ROUTE output.txt
  STATUS 0 OUT worked_example.txt)
view_case(crlf_route MAZE worked_example.txt ROUTE view/routes/crlf.txt ARGS maze.txt route.txt
  STATUS 0 OUT worked_example.txt)
view_case(empty_route_start_beside_finish MAZE finish_beside_start.txt ROUTE view/routes/empty.txt
  ARGS maze.txt route.txt STATUS 0 OUT empty_valid.txt)
view_case(names_outside_ascii MAZE worked_example.txt AS лабиринт.txt
  ROUTE routes/worked_example.txt AS_ROUTE 路线.txt
  ARGS лабиринт.txt 路线.txt "--svg=рисунок маршрута.svg"
  STATUS 0 OUT worked_example.txt SVG "рисунок маршрута.svg" examples/maze.svg)

# ---- each rule broken once ----
view_case(empty_route_far_from_finish MAZE worked_example.txt ROUTE view/routes/empty.txt
  ARGS maze.txt route.txt STATUS 1 OUT empty_invalid.txt)
view_case(not_numbers MAZE worked_example.txt ROUTE view/routes/not_numbers.txt
  ARGS maze.txt route.txt STATUS 1 OUT not_numbers.txt)
view_case(number_overflows MAZE worked_example.txt ROUTE view/routes/overflow.txt
  ARGS maze.txt route.txt STATUS 1 OUT overflow.txt)
view_case(cell_outside_grid MAZE worked_example.txt ROUTE view/routes/outside.txt
  ARGS maze.txt route.txt STATUS 1 OUT outside.txt)
view_case(cell_is_start MAZE worked_example.txt ROUTE view/routes/start.txt
  ARGS maze.txt route.txt STATUS 1 OUT start.txt)
view_case(cell_in_wall MAZE worked_example.txt ROUTE view/routes/not_free.txt
  ARGS maze.txt route.txt STATUS 1 OUT not_free.txt)
view_case(cell_twice MAZE worked_example.txt ROUTE view/routes/twice.txt
  ARGS maze.txt route.txt STATUS 1 OUT twice.txt)
view_case(gap_in_route MAZE worked_example.txt ROUTE view/routes/apart_above.txt
  ARGS maze.txt route.txt STATUS 1 OUT apart_above.txt)
view_case(last_line_not_beside_start MAZE worked_example.txt ROUTE view/routes/apart_start.txt
  ARGS maze.txt route.txt STATUS 1 OUT apart_start.txt)
view_case(first_line_far_from_finish MAZE worked_example.txt ROUTE view/routes/no_stop.txt
  ARGS maze.txt route.txt --svg bad.svg STATUS 1 OUT no_stop.txt SVG bad.svg tests/view/no_stop.svg)

# ---- files and command lines that fail ----
view_case(maze_does_not_load MAZE too_many_rows.txt ROUTE view/routes/empty.txt ARGS maze.txt route.txt
  --svg out.svg STATUS 2 OUT none.txt ERR maze_does_not_load.txt SVG out.svg NONE)
view_case(maze_missing MAZE - ARGS nosuch.txt route.txt STATUS 2 OUT none.txt
  ERR maze_missing.txt)
view_case(route_missing MAZE worked_example.txt ARGS maze.txt nosuch.txt STATUS 2 OUT none.txt
  ERR route_missing.txt)
view_case(route_is_folder MAZE worked_example.txt DIRS route.d ARGS maze.txt route.d
  STATUS 2 OUT none.txt ERR route_is_folder.txt)
view_case(route_dev_zero NATIVE MAZE worked_example.txt ARGS maze.txt /dev/zero
  STATUS 2 OUT none.txt ERR route_dev_zero.txt)
view_case(svg_to_folder MAZE worked_example.txt ROUTE routes/worked_example.txt
  DIRS out.d ARGS maze.txt route.txt --svg out.d STATUS 2 OUT worked_example.txt
  ERR svg_to_folder.txt)
view_case(svg_to_dev_full NATIVE MAZE worked_example.txt ROUTE routes/worked_example.txt
  ARGS maze.txt route.txt --svg /dev/full STATUS 2 OUT worked_example.txt
  ERR svg_to_dev_full.txt)
view_case(unknown_option MAZE worked_example.txt ARGS --colour STATUS 2 OUT none.txt
  ERR unknown_option.txt)
view_case(three_names MAZE worked_example.txt ARGS maze.txt route.txt more.txt
  STATUS 2 OUT none.txt ERR three_names.txt)
view_case(svg_without_name MAZE worked_example.txt ARGS maze.txt route.txt --svg
  STATUS 2 OUT none.txt ERR svg_without_name.txt)
view_case(help MAZE - ARGS --help STATUS 0 OUT help.txt)
