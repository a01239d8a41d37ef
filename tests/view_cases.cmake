# End-to-end cases of labirint-view: one maze, one route file, one command
# line, one outcome each. See e2e.cmake for the keywords.

function(view_case name)
  e2e_case(view.${name} PROGRAM labirint-view ${ARGN})
endfunction()

set(worked MAZE mazes/worked_example.txt)
set(solved ROUTE labirint/routes/worked_example.txt)
set(refused STATUS 2) # and nothing on standard output

# ---- valid routes: the worked example, as the solver wrote it ----
view_case(worked_example ${worked} ${solved} ARGS maze.txt route.txt --svg maze.svg
  STATUS 0 OUT view/out/worked_example.txt FILE maze.svg ../examples/maze.svg)
view_case(defaults MAZE mazes/worked_example.txt input.txt
  ROUTE labirint/routes/worked_example.txt output.txt
  STATUS 0 OUT view/out/worked_example.txt)
view_case(crlf_route ${worked} ROUTE view/routes/crlf.txt ARGS maze.txt route.txt
  STATUS 0 OUT view/out/worked_example.txt)
view_case(empty_route_start_beside_finish MAZE mazes/finish_beside_start.txt
  ROUTE view/routes/empty.txt ARGS maze.txt route.txt STATUS 0 OUT view/out/empty_valid.txt)
view_case(names_outside_ascii MAZE mazes/worked_example.txt лабиринт.txt
  ROUTE labirint/routes/worked_example.txt 路线.txt
  ARGS лабиринт.txt 路线.txt "--svg=рисунок маршрута.svg"
  STATUS 0 OUT view/out/worked_example.txt FILE "рисунок маршрута.svg" ../examples/maze.svg)

# ---- each rule broken once ----
view_case(empty_route_far_from_finish ${worked} ROUTE view/routes/empty.txt
  ARGS maze.txt route.txt STATUS 1 OUT view/out/empty_invalid.txt)
view_case(not_numbers ${worked} ROUTE view/routes/not_numbers.txt
  ARGS maze.txt route.txt STATUS 1 OUT view/out/not_numbers.txt)
view_case(number_overflows ${worked} ROUTE view/routes/overflow.txt
  ARGS maze.txt route.txt STATUS 1 OUT view/out/overflow.txt)
view_case(cell_outside_grid ${worked} ROUTE view/routes/outside.txt
  ARGS maze.txt route.txt STATUS 1 OUT view/out/outside.txt)
view_case(cell_is_start ${worked} ROUTE view/routes/start.txt
  ARGS maze.txt route.txt STATUS 1 OUT view/out/start.txt)
view_case(cell_in_wall ${worked} ROUTE view/routes/not_free.txt
  ARGS maze.txt route.txt --svg bad.svg
  STATUS 1 OUT view/out/not_free.txt FILE bad.svg view/svg/not_free.svg)
view_case(cell_twice ${worked} ROUTE view/routes/twice.txt
  ARGS maze.txt route.txt STATUS 1 OUT view/out/twice.txt)
view_case(gap_in_route ${worked} ROUTE view/routes/apart_above.txt
  ARGS maze.txt route.txt STATUS 1 OUT view/out/apart_above.txt)
view_case(last_line_not_beside_start ${worked} ROUTE view/routes/apart_start.txt
  ARGS maze.txt route.txt STATUS 1 OUT view/out/apart_start.txt)
view_case(first_line_far_from_finish ${worked} ROUTE view/routes/no_stop.txt
  ARGS maze.txt route.txt --svg bad.svg
  STATUS 1 OUT view/out/no_stop.txt FILE bad.svg view/svg/no_stop.svg)

# ---- no start, no finish, two starts: said above the verdict, nothing refused ----
view_case(no_start MAZE mazes/no_start.txt ROUTE view/routes/first_cell.txt
  ARGS maze.txt route.txt STATUS 1 OUT view/out/no_start.txt)
view_case(no_finish MAZE mazes/no_finish.txt ROUTE view/routes/empty.txt
  ARGS maze.txt route.txt STATUS 1 OUT view/out/no_finish.txt)
view_case(neither_start_nor_finish MAZE mazes/empty.txt ROUTE view/routes/empty.txt
  ARGS maze.txt route.txt STATUS 1 OUT view/out/neither_start_nor_finish.txt)
view_case(two_starts MAZE mazes/two_starts.txt ROUTE labirint/routes/two_starts.txt
  ARGS maze.txt route.txt STATUS 0 OUT view/out/two_starts.txt)


view_case(maze_does_not_load MAZE mazes/too_many_rows.txt ROUTE view/routes/empty.txt
  ARGS maze.txt route.txt --svg out.svg
  ${refused} ERR view/err/maze_does_not_load.txt FILE out.svg NONE)
view_case(maze_missing ARGS nosuch.txt route.txt ${refused} ERR view/err/maze_missing.txt)
view_case(maze_is_folder DIRS maze.d ARGS maze.d route.txt ${refused} ERR view/err/maze_is_folder.txt)
# A maze that does not fit the grid says which line breaks which limit (a PNG: its third line,
# the first past its header's line ends, is wider than a row).
foreach(maze binary.bin line_too_long.txt wide_third_row.txt too_many_rows.txt
    late_row_after_blanks.txt)
  get_filename_component(what "${maze}" NAME_WE)
  view_case(maze_${what}_says_why MAZE mazes/${maze} ROUTE view/routes/empty.txt
    ARGS maze.txt route.txt ${refused} ERR view/err/maze_${what}.txt)
endforeach()
view_case(route_missing ${worked} ARGS maze.txt nosuch.txt
  ${refused} ERR view/err/route_missing.txt)
view_case(route_is_folder ${worked} DIRS route.d ARGS maze.txt route.d
  ${refused} ERR view/err/route_is_folder.txt)
view_case(route_dev_zero NATIVE ${worked} ARGS maze.txt /dev/zero
  ${refused} ERR view/err/route_dev_zero.txt)
view_case(svg_to_folder ${worked} ${solved} DIRS out.d ARGS maze.txt route.txt --svg out.d
  STATUS 2 OUT view/out/worked_example.txt ERR view/err/svg_to_folder.txt)
# A name with control bytes is quoted in the message: no escape sequence reaches the terminal.
string(ASCII 27 esc)
view_case(svg_name_with_escape ${worked} ${solved} ARGS maze.txt route.txt --svg "zz${esc}c/p.svg"
  STATUS 2 OUT view/out/worked_example.txt ERR view/err/svg_name_with_escape.txt)
view_case(svg_to_dev_full NATIVE ${worked} ${solved} ARGS maze.txt route.txt --svg /dev/full
  STATUS 2 OUT view/out/worked_example.txt ERR view/err/svg_to_dev_full.txt)
view_case(unknown_option ${worked} ARGS --colour ${refused} ERR view/err/unknown_option.txt)
view_case(three_names ${worked} ARGS maze.txt route.txt more.txt
  ${refused} ERR view/err/three_names.txt)
view_case(svg_without_name ${worked} ARGS maze.txt route.txt --svg
  ${refused} ERR view/err/svg_without_name.txt)
view_case(help ARGS --help STATUS 0 OUT view/out/help.txt)
view_case(help_to_full_disk NATIVE ARGS --help STDOUT_TO /dev/full
  STATUS 2 ERR view/err/help_to_full_disk.txt)
view_case(version_to_full_disk NATIVE ARGS --version STDOUT_TO /dev/full
  STATUS 2 ERR view/err/version_to_full_disk.txt)
view_case(picture_to_full_disk NATIVE ${worked} ${solved} ARGS maze.txt route.txt STDOUT_TO /dev/full
  STATUS 2 ERR view/err/picture_to_full_disk.txt)

# ---- the SVG never replaces an input, whatever name reaches it ----
view_case(svg_is_maze ${worked} ${solved} ARGS maze.txt route.txt --svg maze.txt
  ${refused} ERR view/err/svg_is_maze.txt)
# "-" for the maze, read from the very file the SVG would replace. NATIVE: Wine
# gives a redirect from a Linux shell no file identity; under cmd's own "<"
# the Windows form is checked by wine_console_tmux.py.
view_case(svg_is_maze_from_stdin NATIVE ${worked} ${solved} IN_COPY maze.txt
  ARGS - route.txt --svg maze.txt ${refused} ERR view/err/svg_is_maze.txt)
view_case(svg_is_maze_from_stdin_by_link NATIVE ${worked} ${solved} LINK link.svg maze.txt
  IN_COPY maze.txt ARGS - route.txt --svg link.svg ${refused} ERR view/err/svg_is_hard_link.txt)
view_case(svg_is_route_by_another_name ${worked} ${solved} ARGS maze.txt route.txt --svg ./route.txt
  ${refused} ERR view/err/svg_is_route.txt)
view_case(svg_is_hard_link_to_maze ${worked} ${solved} LINK link.svg maze.txt
  ARGS maze.txt route.txt --svg link.svg ${refused} ERR view/err/svg_is_hard_link.txt)
view_case(svg_is_symbolic_link_to_route ${worked} ${solved} SYMLINK link.svg route.txt
  ARGS maze.txt route.txt --svg link.svg ${refused} ERR view/err/svg_is_symbolic_link.txt)

# ---- every byte of the maze stays in sight ----
# Lines below the first bad one fall on the start and the finish: unmarked.
view_case(marks_only_where_the_route_holds ${worked} ROUTE view/routes/outside_then_ends.txt
  ARGS maze.txt route.txt --svg bad.svg
  STATUS 1 OUT view/out/outside_then_ends.txt FILE bad.svg view/svg/outside_then_ends.svg)
# Short rows, and a NUL at a row's end within the loaded width: both
# pictures draw the same rectangle, the NULs as "·" and grey.
view_case(ragged_rows MAZE mazes/ragged_rows.txt ROUTE view/routes/empty.txt
  ARGS maze.txt route.txt --svg ragged.svg
  STATUS 0 OUT view/out/ragged_rows.txt FILE ragged.svg view/svg/ragged_rows.svg)

# ---- conventions: -h, a value that names an option, the nearest option, devices ----
view_case(short_help ARGS -h STATUS 0 OUT view/out/help.txt)
view_case(svg_value_names_an_option ${worked} ARGS --svg --stats
  ${refused} ERR view/err/svg_without_name.txt)
# "--", the end of the options, is no option's value either: no file called -- is written.
view_case(svg_closed_descriptor NATIVE ${worked} ${solved} ARGS maze.txt route.txt
  --svg /proc/self/fd/250 STATUS 2 OUT view/out/worked_example.txt
  ERR view/err/svg_closed_descriptor.txt)
view_case(svg_value_double_dash ${worked} ${solved} ARGS --svg -- maze.txt route.txt
  ${refused} ERR view/err/svg_without_name.txt FILE -- NONE)
# Help wins over --version, in either order; either given twice is refused as any option is.
view_case(version_then_help ARGS --version -h STATUS 0 OUT view/out/help.txt)
view_case(help_then_version ARGS -h --version STATUS 0 OUT view/out/help.txt)
view_case(help_twice ARGS -h --help ${refused} ERR view/err/help_twice.txt)
view_case(nearest_option ${worked} ARGS --stat ${refused} ERR view/err/nearest_option.txt)
view_case(option_given_a_value ${worked} ARGS --stats=1 ${refused}
  ERR view/err/option_given_a_value.txt)
view_case(svg_to_dev_null NATIVE ${worked} ${solved} ARGS maze.txt route.txt --svg /dev/null
  STATUS 0 OUT view/out/worked_example.txt)
if(WIN32)
  view_case(svg_to_nul ${worked} ${solved} ARGS maze.txt route.txt --svg NUL
    STATUS 0 OUT view/out/worked_example.txt FILE NUL NONE)
endif()

# ---- "-": the maze from standard input, the SVG to standard output ----
view_case(maze_from_stdin IN mazes/worked_example.txt ${solved} ARGS - route.txt
  STATUS 0 OUT view/out/worked_example.txt)
# Read as bytes on Windows too: the CR of each CR LF goes as in a file.
view_case(crlf_maze_from_stdin IN mazes/worked_example_crlf.txt ${solved} ARGS -- - route.txt
  STATUS 0 OUT view/out/worked_example.txt)
view_case(maze_from_stdin_does_not_load IN mazes/too_many_rows.txt ${solved} ARGS - route.txt
  ${refused} ERR view/err/maze_stdin_does_not_load.txt)
# The SVG in place of the text picture, with LF line ends on every platform.
view_case(svg_to_stdout ${worked} ${solved} ARGS maze.txt route.txt --svg -
  STATUS 0 OUT ../examples/maze.svg BINARY)
view_case(svg_to_stdout_by_its_name NATIVE ${worked} ${solved} ARGS maze.txt route.txt
  --svg /dev/stdout STATUS 0 OUT ../examples/maze.svg BINARY)
view_case(svg_to_stdout_maze_from_stdin IN mazes/worked_example.txt ${solved}
  ARGS --svg=- - route.txt STATUS 0 OUT ../examples/maze.svg BINARY)
view_case(svg_to_stdout_invalid_route ${worked} ROUTE view/routes/not_free.txt
  ARGS maze.txt route.txt --svg - STATUS 1 OUT view/svg/not_free.svg BINARY)
view_case(stats_maze_from_stdin IN mazes/worked_example.txt ARGS --stats -
  STATUS 0 OUT view/stats/worked_example.txt)
view_case(stats_json_maze_from_stdin IN mazes/worked_example.txt ARGS --stats --json -
  STATUS 0 OUT view/stats/worked_example.json)
view_case(stats_distance_map_to_stdout IN mazes/pocket_out_of_reach.txt ARGS --stats - --svg -
  STATUS 0 OUT ../examples/distance_map.svg BINARY)

# ---- PNG: the same picture as pixels, beside or instead of the SVG ----
view_case(png_worked_example ${worked} ${solved} ARGS maze.txt route.txt --png maze.png
  STATUS 0 OUT view/out/worked_example.txt FILE maze.png ../examples/maze.png)
view_case(png_and_svg ${worked} ${solved} ARGS maze.txt route.txt --svg maze.svg --png maze.png
  STATUS 0 OUT view/out/worked_example.txt FILE maze.svg ../examples/maze.svg
  FILE maze.png ../examples/maze.png)
view_case(png_cell_8 ${worked} ${solved} ARGS maze.txt route.txt --png m.png --cell 8 --svg m.svg
  STATUS 0 OUT view/out/worked_example.txt FILE m.png view/png/cell_8.png
  FILE m.svg view/png/cell_8.svg)
view_case(png_bad_cell ${worked} ROUTE view/routes/no_stop.txt
  ARGS maze.txt route.txt --png bad.png
  STATUS 1 OUT view/out/no_stop.txt FILE bad.png view/png/no_stop.png)
view_case(png_to_stdout BINARY ${worked} ${solved} ARGS maze.txt route.txt --png -
  STATUS 0 OUT ../examples/maze.png)
view_case(png_is_maze ${worked} ${solved} ARGS maze.txt route.txt --png maze.txt
  ${refused} ERR view/err/png_is_maze.txt)
view_case(png_is_route ${worked} ${solved} ARGS maze.txt route.txt --png ./route.txt
  ${refused} ERR view/err/png_is_route.txt)
view_case(png_and_svg_one_file ${worked} ${solved} ARGS maze.txt route.txt --svg p --png ./p
  ${refused} ERR view/err/png_and_svg_one_file.txt FILE p NONE)
view_case(png_and_svg_on_stdout ${worked} ${solved} ARGS maze.txt route.txt --svg - --png -
  ${refused} ERR view/err/png_and_svg_on_stdout.txt)
# An output named for another format is refused with the option that writes it.
view_case(svg_named_png ${worked} ${solved} ARGS maze.txt route.txt --svg x.PNG
  ${refused} ERR view/err/svg_named_png.txt FILE x.PNG NONE)
view_case(png_named_svg ${worked} ${solved} ARGS maze.txt route.txt --png x.svg
  ${refused} ERR view/err/png_named_svg.txt FILE x.svg NONE)
view_case(cell_out_of_range ${worked} ${solved} ARGS maze.txt route.txt --png x.png --cell 65
  ${refused} ERR view/err/cell_out_of_range.txt FILE x.png NONE)
view_case(cell_zero ${worked} ${solved} ARGS maze.txt route.txt --svg x.svg --cell 0
  ${refused} ERR view/err/cell_zero.txt FILE x.svg NONE)
view_case(cell_without_picture ${worked} ${solved} ARGS maze.txt route.txt --cell 8
  ${refused} ERR view/err/cell_without_picture.txt)
view_case(png_with_play ${worked} ARGS --play maze.txt --png x.png
  ${refused} ERR view/err/png_with_play.txt FILE x.png NONE)
# A GIF is a replay's: a still picture has no frames to show.
view_case(gif_without_replay ${worked} ${solved} ARGS maze.txt route.txt --gif x.gif
  ${refused} ERR view/err/gif_without_replay.txt FILE x.gif NONE)

# ---- a puzzle: the maze alone, no route read, no verdict ----
view_case(puzzle_svg_and_png ${worked} ARGS --puzzle maze.txt --svg p.svg --png p.png
  STATUS 0 FILE p.svg view/puzzle/worked_example.svg FILE p.png view/puzzle/worked_example.png)
view_case(puzzle_to_stdout BINARY ${worked} ARGS --puzzle maze.txt --svg -
  STATUS 0 OUT view/puzzle/worked_example.svg)
view_case(puzzle_from_stdin BINARY IN mazes/worked_example.txt ARGS --puzzle - --png -
  STATUS 0 OUT view/puzzle/from_stdin.png)
# The caption names the file as the messages do: a name that turns the text round is quoted.
view_case(puzzle_name_quoted BINARY MAZE mazes/worked_example.txt "ma‮ze.txt"
  ARGS --puzzle "ma‮ze.txt" --svg - STATUS 0 OUT view/puzzle/quoted_name.svg)
view_case(puzzle_with_route ${worked} ${solved} ARGS --puzzle maze.txt route.txt --svg p.svg
  ${refused} ERR view/err/puzzle_with_route.txt FILE p.svg NONE)
view_case(puzzle_without_picture ${worked} ARGS --puzzle maze.txt
  ${refused} ERR view/err/puzzle_without_picture.txt)
view_case(puzzle_and_stats ${worked} ARGS --puzzle --stats maze.txt --svg p.svg
  ${refused} ERR view/err/puzzle_and_stats.txt FILE p.svg NONE)
view_case(puzzle_is_maze ${worked} ARGS --puzzle maze.txt --png maze.txt
  ${refused} ERR view/err/png_is_maze.txt)
