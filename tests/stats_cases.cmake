# End-to-end cases of labirint-view --stats: the figures of a maze as text
# and as JSON, and its distance map. See e2e.cmake for the keywords.

function(stats_case name maze)
  e2e_case(view.stats.${name} PROGRAM labirint-view MAZE mazes/${maze}.txt
    ARGS --stats maze.txt STATUS 0 OUT view/stats/${maze}.txt ${ARGN})
  e2e_case(view.stats.${name}.json PROGRAM labirint-view MAZE mazes/${maze}.txt
    ARGS --stats --json maze.txt STATUS 0 OUT view/stats/${maze}.json)
endfunction()

# One cycle (the 2 by 2 block by the start), two dead ends, two junctions.
stats_case(worked_example worked_example) # the README shows it
# An open room with the finish in its middle: many loops, a depth-first
# route three times the shortest, and a wall follower that goes round the
# walls for ever and gives up.
stats_case(loops finish_in_open_room)
# A pocket of free cells walled off from the start.
stats_case(unreachable_cells pocket_out_of_reach)
stats_case(no_route no_route)
stats_case(start_beside_finish finish_beside_start)
# The ends: none, no finish, two starts (the last is the one the search takes).
stats_case(no_start no_start)
stats_case(no_finish no_finish)
stats_case(two_starts two_starts)

e2e_case(view.stats.distance_map PROGRAM labirint-view MAZE mazes/pocket_out_of_reach.txt
  ARGS --stats maze.txt --svg map.svg
  STATUS 0 OUT view/stats/pocket_out_of_reach.txt FILE map.svg ../examples/distance_map.svg)
e2e_case(view.stats.svg_is_maze PROGRAM labirint-view MAZE mazes/worked_example.txt
  ARGS --stats maze.txt --svg maze.txt STATUS 2 ERR view/err/svg_is_maze.txt)
e2e_case(view.stats.svg_is_maze_from_stdin NATIVE PROGRAM labirint-view MAZE mazes/worked_example.txt
  IN_COPY maze.txt ARGS --stats - --svg maze.txt STATUS 2 ERR view/err/svg_is_maze.txt)
e2e_case(view.stats.two_names PROGRAM labirint-view MAZE mazes/worked_example.txt
  ARGS --stats maze.txt route.txt STATUS 2 ERR view/err/stats_two_names.txt)
e2e_case(view.stats.json_alone PROGRAM labirint-view MAZE mazes/worked_example.txt
  ARGS --json maze.txt STATUS 2 ERR view/err/json_alone.txt)
e2e_case(view.stats.maze_missing PROGRAM labirint-view
  ARGS --stats nosuch.txt STATUS 2 ERR view/err/maze_missing.txt)
# Every option of a replay is refused beside --stats, by its name.
foreach(option "replay:--replay" "play:--play" "pass:--pass;3" "pass_ms:--pass-ms;5"
    "search:--search;bfs" "loop:--loop")
  string(REPLACE ":" ";" option "${option}")
  list(POP_FRONT option what)
  e2e_case(view.stats.with_${what} PROGRAM labirint-view MAZE mazes/worked_example.txt
    ARGS --stats maze.txt ${option} STATUS 2 ERR view/err/stats_with_${what}.txt)
endforeach()
e2e_case(view.stats.distance_map_png PROGRAM labirint-view MAZE mazes/pocket_out_of_reach.txt
  ARGS --stats maze.txt --png map.png
  STATUS 0 OUT view/stats/pocket_out_of_reach.txt FILE map.png ../examples/distance_map.png)
e2e_case(view.stats.png_is_maze PROGRAM labirint-view MAZE mazes/worked_example.txt
  ARGS --stats maze.txt --png maze.txt STATUS 2 ERR view/err/png_is_maze.txt)
