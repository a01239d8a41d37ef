# End-to-end cases of labirint-view's replay of the search: --replay as
# text and as an animated SVG, --search bfs, and the command lines and files
# that fail. See e2e.cmake for the keywords.

function(replay_case name)
  e2e_case(replay.${name} PROGRAM labirint-view ${ARGN})
endfunction()

set(worked MAZE mazes/worked_example.txt)
set(refused STATUS 2) # and nothing on standard output

# ---- the worked example, pass by pass, and its animation ----
replay_case(worked_pass_0 ${worked} ARGS --replay maze.txt --pass 0
  STATUS 0 OUT replay/out/worked_pass_0.txt)
replay_case(worked_pass_1 ${worked} ARGS --replay maze.txt --pass 1
  STATUS 0 OUT replay/out/worked_pass_1.txt)
replay_case(worked_pass_3 ${worked} ARGS --replay maze.txt --pass 3
  STATUS 0 OUT replay/out/worked_pass_3.txt)
replay_case(worked_pass_16 ${worked} ARGS --replay maze.txt --pass=16
  STATUS 0 OUT replay/out/worked_last.txt)
replay_case(worked_last ${worked} ARGS --replay maze.txt
  STATUS 0 OUT replay/out/worked_last.txt)
replay_case(worked_past_last ${worked} ARGS --replay maze.txt --pass 17
  STATUS 0 OUT replay/out/worked_last.txt)
replay_case(worked_far_past_last ${worked}
  ARGS --replay maze.txt --pass 123456789012345678901234567890
  STATUS 0 OUT replay/out/worked_last.txt)
replay_case(default_maze MAZE mazes/worked_example.txt input.txt ARGS --replay
  STATUS 0 OUT replay/out/worked_last.txt)
replay_case(worked_svg ${worked} ARGS --replay maze.txt --svg replay.svg
  STATUS 0 OUT replay/out/worked_last.txt FILE replay.svg ../examples/replay.svg)
replay_case(worked_svg_pass_ms ${worked} ARGS --replay maze.txt --pass 1 --svg s.svg --pass-ms 50
  STATUS 0 OUT replay/out/worked_pass_1.txt FILE s.svg replay/svg/worked_50ms.svg)

# ---- the breadth-first search that the shortest route comes from ----
replay_case(bfs_step_3 ${worked} ARGS --replay maze.txt --search bfs --pass 3
  STATUS 0 OUT replay/out/bfs_step_3.txt)
replay_case(bfs_last ${worked} ARGS --replay maze.txt --search bfs --svg bfs.svg
  STATUS 0 OUT replay/out/bfs_last.txt FILE bfs.svg ../examples/replay_bfs.svg)
replay_case(bfs_no_route MAZE mazes/no_route.txt ARGS --replay maze.txt --search bfs
  STATUS 1 OUT replay/out/bfs_no_route.txt)
replay_case(bfs_start_beside_finish MAZE mazes/finish_beside_start.txt
  ARGS --replay maze.txt --search bfs STATUS 0 OUT replay/out/bfs_beside_finish.txt)

# ---- A* and the wall follower, as --stats runs them ----
replay_case(astar_step_3 ${worked} ARGS --replay maze.txt --search astar --pass 3
  STATUS 0 OUT replay/out/astar_step_3.txt)
replay_case(astar_last ${worked} ARGS --replay maze.txt --search astar --svg a.svg
  STATUS 0 OUT replay/out/astar_last.txt FILE a.svg replay/svg/worked_astar.svg)
replay_case(wall_step_5 ${worked} ARGS --replay maze.txt --search wall-follower --pass 5
  STATUS 0 OUT replay/out/wall_step_5.txt)
replay_case(wall_last ${worked} ARGS --replay maze.txt --search wall-follower --svg w.svg
  STATUS 0 OUT replay/out/wall_last.txt FILE w.svg replay/svg/worked_wall.svg)
replay_case(wall_gives_up MAZE mazes/finish_in_open_room.txt
  ARGS --replay maze.txt --search wall-follower STATUS 1 OUT replay/out/wall_gives_up.txt)
# A start with no free cell beside it: the follower has nowhere to step, as --stats says.
replay_case(wall_nowhere_to_step MAZE mazes/walled_in_start.txt
  ARGS --replay maze.txt --search wall-follower STATUS 1 OUT replay/out/wall_nowhere_to_step.txt)
replay_case(astar_no_route MAZE mazes/no_route.txt ARGS --replay maze.txt --search astar
  STATUS 1 OUT replay/out/astar_no_route.txt)

# ---- the animation played again and again ----
replay_case(worked_loop ${worked} ARGS --replay maze.txt --svg l.svg --loop
  STATUS 0 OUT replay/out/worked_last.txt FILE l.svg replay/svg/worked_loop.svg)
replay_case(loop_without_svg ${worked} ARGS --replay maze.txt --loop
  ${refused} ERR replay/err/loop_without_svg.txt)

# ---- searches that run out, turn back into the start, meet other bytes ----
replay_case(no_route MAZE mazes/no_route.txt ARGS --replay maze.txt --svg none.svg
  STATUS 1 OUT replay/out/no_route.txt FILE none.svg replay/svg/no_route.svg)
replay_case(back_into_start_pass_1 MAZE replay/mazes/back_into_start.txt
  ARGS --replay maze.txt --pass 1 STATUS 0 OUT replay/out/back_into_start_1.txt)
replay_case(back_into_start_last MAZE replay/mazes/back_into_start.txt
  ARGS --replay maze.txt STATUS 0 OUT replay/out/back_into_start_last.txt)
replay_case(nul_cells MAZE mazes/nul_cells.txt ARGS --replay maze.txt
  STATUS 0 OUT replay/out/nul_cells.txt)
replay_case(start_beside_finish MAZE mazes/finish_beside_start.txt ARGS --replay maze.txt
  STATUS 0 OUT replay/out/start_beside_finish.txt)

# ---- the ends: none, no finish, two starts, said above the status line ----
foreach(maze "no_start:1" "no_finish:1" "two_starts:0")
  string(REPLACE ":" ";" maze "${maze}")
  list(GET maze 0 name)
  list(GET maze 1 status)
  replay_case(${name} MAZE mazes/${name}.txt ARGS --replay maze.txt
    STATUS ${status} OUT replay/out/${name}.txt)
endforeach()


foreach(bad "minus:-1" "letters:abc" "empty:" "fraction:1.5" "plus:+3")
  string(REPLACE ":" ";" bad "${bad}")
  list(GET bad 0 what)
  list(LENGTH bad n)
  set(value "")
  if(n GREATER 1)
    list(GET bad 1 value)
  endif()
  replay_case(bad_pass_${what} ${worked} ARGS --replay maze.txt "--pass=${value}"
    ${refused} ERR replay/err/bad_pass_${what}.txt)
endforeach()
replay_case(pass_ms_zero ${worked} ARGS --replay maze.txt --svg s.svg --pass-ms 0
  ${refused} ERR replay/err/pass_ms_zero.txt FILE s.svg NONE)
replay_case(pass_ms_too_long ${worked} ARGS --replay maze.txt --svg s.svg --pass-ms 60001
  ${refused} ERR replay/err/pass_ms_too_long.txt FILE s.svg NONE)
replay_case(bad_search ${worked} ARGS --replay maze.txt --search dijkstra
  ${refused} ERR replay/err/bad_search.txt)
replay_case(pass_without_replay ${worked} ARGS maze.txt --pass 3
  ${refused} ERR replay/err/pass_without_replay.txt)
# Without --replay or --play, the option typed is the one the refusal names.
foreach(option "pass_ms:--pass-ms;5" "search:--search;bfs" "loop:--loop")
  string(REPLACE ":" ";" option "${option}")
  list(POP_FRONT option what)
  replay_case(${what}_without_replay ${worked} ARGS maze.txt ${option}
    ${refused} ERR replay/err/${what}_without_replay.txt)
endforeach()
replay_case(replay_and_play ${worked} ARGS --replay --play maze.txt
  ${refused} ERR replay/err/replay_and_play.txt)
replay_case(pass_with_play ${worked} ARGS --play maze.txt --pass 3
  ${refused} ERR replay/err/pass_with_play.txt)
replay_case(svg_with_play ${worked} ARGS --play maze.txt --svg s.svg
  ${refused} ERR replay/err/svg_with_play.txt FILE s.svg NONE)
replay_case(two_names ${worked} ARGS --replay maze.txt route.txt
  ${refused} ERR replay/err/two_names.txt)
replay_case(maze_missing ARGS --replay nosuch.txt ${refused} ERR replay/err/maze_missing.txt)
replay_case(svg_is_maze ${worked} ARGS --replay maze.txt --svg maze.txt
  ${refused} ERR view/err/svg_is_maze.txt)
replay_case(svg_is_maze_from_stdin NATIVE ${worked} IN_COPY maze.txt ARGS --replay - --svg maze.txt
  ${refused} ERR view/err/svg_is_maze.txt)
replay_case(svg_to_folder ${worked} DIRS out.d ARGS --replay maze.txt --svg out.d
  STATUS 2 OUT replay/out/worked_last.txt ERR replay/err/svg_to_folder.txt)
replay_case(play_not_a_terminal ${worked} ARGS --play maze.txt
  ${refused} ERR replay/err/play_not_a_terminal.txt)

# ---- "-": the maze from standard input, the animation to standard output ----
replay_case(maze_from_stdin IN mazes/worked_example.txt ARGS --replay - --pass 3
  STATUS 0 OUT replay/out/worked_pass_3.txt)
replay_case(bfs_maze_from_stdin IN mazes/worked_example.txt ARGS --replay - --search bfs
  STATUS 0 OUT replay/out/bfs_last.txt)
replay_case(svg_to_stdout ${worked} ARGS --replay maze.txt --svg -
  STATUS 0 OUT ../examples/replay.svg BINARY)
# The animation's title names the maze as given: "-".
replay_case(svg_to_stdout_maze_from_stdin IN mazes/worked_example.txt ARGS --replay - --svg -
  STATUS 0 OUT replay/svg/worked_from_stdin.svg BINARY)
replay_case(no_route_svg_to_stdout MAZE mazes/no_route.txt ARGS --replay maze.txt --svg -
  STATUS 1 OUT replay/svg/no_route.svg BINARY)
replay_case(maze_from_stdin_missing_rows IN mazes/too_many_rows.txt ARGS --replay -
  ${refused} ERR view/err/maze_stdin_does_not_load.txt)
# Standard input holds the maze and standard output is a file: no terminal.
replay_case(play_maze_from_stdin_not_a_terminal IN mazes/worked_example.txt ARGS --play -
  ${refused} ERR replay/err/play_not_a_terminal.txt)
# PNG: the replay's last pass, as the SVG's animation ends.
replay_case(worked_png ${worked} ARGS --replay maze.txt --png replay.png
  STATUS 0 OUT replay/out/worked_last.txt FILE replay.png replay/png/worked_last.png)
replay_case(bfs_png ${worked} ARGS --replay maze.txt --search bfs --png replay.png --cell 20
  STATUS 0 OUT replay/out/bfs_last.txt FILE replay.png replay/png/bfs_last.png)
# GIF: the whole replay, frames of at least 20 ms, the last pass held 2 s, looping.
replay_case(worked_gif ${worked} ARGS --replay maze.txt --gif replay.gif
  STATUS 0 OUT replay/out/worked_last.txt FILE replay.gif ../examples/replay.gif)
replay_case(bfs_gif_pass_ms ${worked} ARGS --replay maze.txt --search bfs --gif r.gif --pass-ms 7
  --cell 9 STATUS 0 OUT replay/out/bfs_last.txt FILE r.gif replay/gif/bfs_7ms_cell_9.gif)
replay_case(gif_named_png ${worked} ARGS --replay maze.txt --gif r.png
  STATUS 2 ERR replay/err/gif_named_png.txt FILE r.png NONE)
replay_case(gif_and_png_one_file ${worked} ARGS --replay maze.txt --gif r --png ./r
  STATUS 2 ERR replay/err/gif_and_png_one_file.txt FILE r NONE)
replay_case(gif_with_play ${worked} ARGS --play maze.txt --gif r.gif
  STATUS 2 ERR replay/err/gif_with_play.txt FILE r.gif NONE)
