# End-to-end cases of labirint-gen: one command line, one outcome each. The
# mazes it writes are compared byte for byte (FILE, and BINARY for standard
# output, --help too): their lines end with LF on Windows as well, so the
# same goldens serve every platform. A solution is a route file as labirint
# writes it, in text mode (TEXT). See e2e.cmake for the keywords.

function(gen_case name)
  e2e_case(gen.${name} PROGRAM labirint-gen ${ARGN})
endfunction()

set(refused STATUS 2) # and nothing on standard output

# ---- one maze per algorithm, at one size and seed ----
# The algorithms, read from the generator's table, for every test that runs them all; each
# one's golden is made by tools/update-goldens.sh.
labirint_table_names(gen/gen.h ALGORITHMS gen_algorithms)
foreach(algorithm ${gen_algorithms})
  gen_case(${algorithm} ARGS --algorithm ${algorithm} --size 31x15 --seed 16 -o maze.txt
    STATUS 0 FILE maze.txt gen/out/${algorithm}.txt)
endforeach()

# ---- the carving animated: two algorithms, the maze written beside it unchanged ----
# A carving named as the maze or its solution would be lost: refused, nothing written.
gen_case(svg_same_as_output ARGS --seed 1 -o maze.txt --svg ./maze.txt ${refused}
  ERR gen/err/svg_same_as_output.txt FILE maze.txt NONE)
gen_case(svg_same_as_solution ARGS --seed 1 --solution s.txt --svg s.txt ${refused}
  ERR gen/err/svg_same_as_solution.txt FILE s.txt NONE)
# "-" is standard output for every output, where the maze goes without -o: two outputs there
# are refused, however standard output is spelled. A file called "-" is ./-.
gen_case(svg_and_solution_named_dash ARGS --seed 1 --solution - --svg - ${refused}
  ERR gen/err/svg_and_solution_named_dash.txt FILE - NONE)
gen_case(svg_named_dash_output_by_another_name BINARY ARGS --seed 1 --size 11x7 -o ./- --svg -
  STATUS 0 OUT gen/svg/carving_seed_1_11x7.svg FILE - gen/out/seed_1_11x7.txt)
gen_case(solution_named_dash ARGS --seed 1 --size 11x7 -o maze.txt --solution - STATUS 0
  OUT gen/routes/seed_1_11x7.txt FILE maze.txt gen/out/seed_1_11x7.txt FILE - NONE)
gen_case(solution_named_dash_beside_the_maze ARGS --seed 1 --solution - ${refused}
  ERR gen/err/solution_named_dash_beside_the_maze.txt FILE - NONE)
gen_case(output_and_solution_named_dash ARGS --seed 1 -o - --solution - ${refused}
  ERR gen/err/output_and_solution_named_dash.txt FILE - NONE)
gen_case(output_dash_and_solution_on_stdout NATIVE ARGS --seed 1 -o - --solution /dev/stdout
  ${refused} ERR gen/err/output_dash_and_solution_on_stdout.txt)
gen_case(output_dash_and_svg_on_stdout NATIVE ARGS --seed 1 -o - --svg /dev/fd/1
  ${refused} ERR gen/err/output_dash_and_svg_on_stdout.txt)
gen_case(svg_on_stdout_beside_the_maze NATIVE ARGS --seed 1 --svg /proc/self/fd/1
  ${refused} ERR gen/err/svg_on_stdout_beside_the_maze.txt)
gen_case(solution_on_stdout_by_its_name NATIVE ARGS --seed 1 --size 11x7 -o maze.txt
  --solution /dev/stdout STATUS 0 OUT gen/routes/seed_1_11x7.txt FILE maze.txt gen/out/seed_1_11x7.txt)
# A device takes the carving and the maze or its solution, however it is spelled.
gen_case(svg_and_output_one_device NATIVE ARGS --seed 1 --size 11x7 --svg /dev/null
  -o /dev/../dev/null STATUS 0)
gen_case(svg_and_solution_one_device NATIVE ARGS --seed 1 --size 11x7 --svg /dev/null
  --solution /dev/null STATUS 0 OUT gen/out/seed_1_11x7.txt)
# A file with two names is written in place: both names see the new maze (on Windows too).
gen_case(output_through_hard_link MAZE mazes/worked_example.txt a.txt LINK b.txt a.txt
  ARGS --algorithm kruskal --size 31x15 --seed 16 -o b.txt
  STATUS 0 FILE a.txt gen/out/kruskal.txt FILE b.txt gen/out/kruskal.txt)
gen_case(svg_with_count ARGS --count 3 --jsonl set.jsonl --svg c.svg ${refused}
  ERR gen/err/svg_with_count.txt FILE set.jsonl NONE FILE c.svg NONE)
gen_case(carving_kruskal ARGS --algorithm kruskal --size 31x15 --seed 16 -o maze.txt --svg c.svg
  STATUS 0 FILE maze.txt gen/out/kruskal.txt FILE c.svg ../examples/carving.svg)
gen_case(carving_division_braided_corners
  BINARY ARGS --algorithm division --size 21x11 --seed 7 --braid 50 --ends corners --svg c.svg
  STATUS 0 OUT gen/out/division_braided_corners.txt FILE c.svg gen/svg/carving_division.svg)
# --pass-ms sets a step's time, past the 30 s the default keeps to; only with --svg, and a
# whole number of milliseconds from 1 to 60000.
gen_case(carving_pass_ms ARGS --size 11x7 --seed 1 --svg c.svg --pass-ms 250 -o maze.txt
  STATUS 0 FILE maze.txt gen/out/seed_1_11x7.txt FILE c.svg gen/svg/carving_250ms.svg)
gen_case(pass_ms_without_svg ARGS --seed 1 --pass-ms 250 -o maze.txt ${refused}
  ERR gen/err/pass_ms_without_svg.txt FILE maze.txt NONE)
foreach(bad "zero 0" "too_long 60001" "fraction 1.5" "negative -3")
  separate_arguments(bad)
  list(GET bad 0 what)
  list(GET bad 1 value)
  gen_case(pass_ms_${what} ARGS --seed 1 --svg c.svg --pass-ms=${value} -o maze.txt ${refused}
    ERR gen/err/pass_ms_${what}.txt FILE c.svg NONE FILE maze.txt NONE)
endforeach()

# ---- sizes, ends, braid, solution, standard output ----
gen_case(default_to_stdout BINARY ARGS --seed 1 STATUS 0 OUT gen/out/default.txt)
gen_case(smallest_with_solution ARGS --size 5x5 --seed 0 -o maze.txt --solution route.txt
  STATUS 0 FILE maze.txt gen/out/smallest.txt TEXT route.txt gen/routes/smallest.txt)
gen_case(even_size_corners_braided
  ARGS --algorithm=kruskal --size=22x12 --seed=5 --braid=50 --ends=corners -o maze.txt
       --solution route.txt
  STATUS 0 FILE maze.txt gen/out/braid_corners_even.txt
  TEXT route.txt gen/routes/braid_corners_even.txt)
gen_case(random_ends_largest_seed
  ARGS --algorithm wilson --size 9x7 --seed 18446744073709551615 --ends random -o maze.txt
       --solution route.txt
  STATUS 0 FILE maze.txt gen/out/random_ends.txt TEXT route.txt gen/routes/random_ends.txt)
gen_case(largest_braided ARGS --algorithm prim --size 128x128 --seed 42 --braid 100 -o maze.txt
  STATUS 0 FILE maze.txt gen/out/largest_braided.txt)
gen_case(replaces_file MAZE mazes/worked_example.txt ARGS --size 5x5 --seed 0 -o maze.txt
  STATUS 0 FILE maze.txt gen/out/smallest.txt)
gen_case(name_outside_ascii ARGS --size 5x5 --seed 0 -o лабиринт.txt --solution 路线.txt
  STATUS 0 FILE лабиринт.txt gen/out/smallest.txt TEXT 路线.txt gen/routes/smallest.txt)

# ---- values out of range: nothing written ----
gen_case(unknown_algorithm ARGS --algorithm dfs -o maze.txt
  ${refused} ERR gen/err/unknown_algorithm.txt FILE maze.txt NONE)
gen_case(size_too_small ARGS --size 4x10 -o maze.txt
  ${refused} ERR gen/err/size_too_small.txt FILE maze.txt NONE)
gen_case(size_too_big ARGS --size 10x129 ${refused} ERR gen/err/size_too_big.txt)
gen_case(size_not_w_by_h ARGS --size 20 ${refused} ERR gen/err/size_not_w_by_h.txt)
gen_case(seed_too_big ARGS --seed 18446744073709551616
  ${refused} ERR gen/err/seed_too_big.txt)
gen_case(seed_negative ARGS --seed=-1 ${refused} ERR gen/err/seed_negative.txt)
gen_case(braid_over_100 ARGS --braid 101 ${refused} ERR gen/err/braid_over_100.txt)
gen_case(unknown_ends ARGS --ends middle ${refused} ERR gen/err/unknown_ends.txt)

# ---- a size typed on any keyboard: X, the Cyrillic х and Х, × as x ----
foreach(by X х Х ×)
  string(HEX "${by}" hex)
  gen_case(size_by_${hex} ARGS --algorithm kruskal --size 31${by}15 --seed 16 -o maze.txt
    STATUS 0 FILE maze.txt gen/out/kruskal.txt)
endforeach()

# ---- a run of seeds ends at the last one, 18446744073709551615 ----
gen_case(count_up_to_the_last_seed ARGS --count 2 --seed 18446744073709551614 --size 5x5
  --jsonl set.jsonl STATUS 0 FILE set.jsonl gen/out/count_last_seeds.jsonl)
gen_case(count_past_the_last_seed ARGS --count 3 --seed 18446744073709551614 --jsonl set.jsonl
  ${refused} ERR gen/err/count_past_the_last_seed.txt FILE set.jsonl NONE)
gen_case(best_of_past_the_last_seed ARGS --best-of 2 --seed 18446744073709551615 -o maze.txt
  ${refused} ERR gen/err/best_of_past_the_last_seed.txt FILE maze.txt NONE)

# ---- what the user typed reaches the terminal quoted: no control byte raw (ESC c resets a
# terminal; no "[" here, which would hold a CMake list together) ----
string(ASCII 27 esc)
string(ASCII 7 bel)
gen_case(output_name_with_escape ARGS --seed 1 -o "zz${esc}c/maze.txt"
  ${refused} ERR gen/err/output_name_with_escape.txt)
gen_case(value_with_escape ARGS --algorithm "a${esc}(0${bel}'b" ${refused}
  ERR gen/err/value_with_escape.txt)
gen_case(option_with_escape ARGS "--x${esc}c" ${refused} ERR gen/err/option_with_escape.txt)

# ---- files and command lines that fail ----
gen_case(same_file ARGS --seed 1 -o maze.txt --solution maze.txt
  ${refused} ERR gen/err/same_file.txt FILE maze.txt NONE)
gen_case(same_existing_file MAZE mazes/worked_example.txt
  ARGS --seed 1 -o maze.txt --solution ./maze.txt ${refused} ERR gen/err/same_existing_file.txt)
# Not there yet, by two names, or through a link to it: still one file.
gen_case(same_new_file ARGS --seed 1 -o maze.txt --solution ./maze.txt
  ${refused} ERR gen/err/same_existing_file.txt FILE maze.txt NONE)
gen_case(same_new_file_through_link NATIVE
  SYMLINK link.txt maze.txt ARGS --seed 1 -o link.txt --solution maze.txt
  ${refused} ERR gen/err/same_through_link.txt FILE maze.txt NONE)
gen_case(output_to_folder DIRS out.d ARGS --seed 1 -o out.d
  ${refused} ERR gen/err/output_to_folder.txt)
gen_case(output_folder_missing ARGS --seed 1 -o nosuch/maze.txt
  ${refused} ERR gen/err/output_folder_missing.txt)
# A name of a descriptor the program was not given: said so.
gen_case(output_closed_descriptor NATIVE ARGS --seed 1 -o /dev/fd/250
  ${refused} ERR gen/err/output_closed_descriptor.txt)
# With no seed the seed drawn is said only once its maze is written: here the failure alone.
gen_case(output_folder_missing_seed_drawn ARGS -o nosuch/maze.txt
  ${refused} ERR gen/err/output_folder_missing.txt)
gen_case(output_to_dev_full NATIVE ARGS --seed 1 -o /dev/full
  ${refused} ERR gen/err/output_to_dev_full.txt)
gen_case(solution_to_folder MAZE mazes/worked_example.txt DIRS route.d
  ARGS --seed 1 -o maze.txt --solution route.d
  ${refused} ERR gen/err/solution_to_folder.txt FILE maze.txt KEEP)
gen_case(solution_fails_before_stdout DIRS route.d ARGS --seed 1 --solution route.d
  ${refused} ERR gen/err/solution_to_folder.txt)
# The animation is written after the solution and before the maze: it fails, the maze is kept.
gen_case(carving_to_folder MAZE mazes/worked_example.txt DIRS c.d
  ARGS --seed 1 -o maze.txt --solution route.txt --svg c.d
  ${refused} ERR gen/err/carving_to_folder.txt FILE maze.txt KEEP)
gen_case(unknown_option ARGS --colour ${refused} ERR gen/err/unknown_option.txt)
gen_case(size_without_value ARGS --seed 1 --size ${refused} ERR gen/err/size_without_value.txt)
gen_case(file_name_argument ARGS maze.txt ${refused} ERR gen/err/file_name_argument.txt)
gen_case(help BINARY ARGS --help STATUS 0 OUT gen/out/help.txt)
gen_case(version_then_help BINARY ARGS --version -h STATUS 0 OUT gen/out/help.txt)
gen_case(help_twice ARGS -h -h ${refused} ERR gen/err/help_twice.txt)
gen_case(version_twice ARGS --version --version ${refused} ERR gen/err/version_twice.txt)
# "--", the end of the options, is no option's value: no file called -- is written.
gen_case(svg_value_double_dash ARGS --seed 1 --svg -- ${refused}
  ERR gen/err/svg_value_double_dash.txt FILE -- NONE)

# ---- no seed: the seed drawn is reported, and makes the same maze again ----
set(seed_dir "${CMAKE_CURRENT_BINARY_DIR}/e2e/gen.seed_reported")
file(CONFIGURE OUTPUT "${seed_dir}/case.cmake" CONTENT [==[
set(WRAPPER [[@e2e_wrapper@]])
set(WORK [[@seed_dir@/run]])
]==] @ONLY)
add_test(NAME e2e.gen.seed_reported
  COMMAND "${CMAKE_COMMAND}" "-DEXE=$<TARGET_FILE:labirint-gen>" "-DCASE=${seed_dir}/case.cmake"
          -P "${CMAKE_CURRENT_SOURCE_DIR}/gen_seed.cmake")
set_tests_properties(e2e.gen.seed_reported PROPERTIES
  LABELS e2e TIMEOUT "${LABIRINT_E2E_TIMEOUT}" FIXTURES_REQUIRED "${labirint_e2e_fixture}")

# ---- the best of several, and the seed that makes it again ----
gen_case(best_of_by_detour ARGS --best-of 30 --maximize dfs-detour --size 21x11 --seed 100
  --braid 50 -o maze.txt STATUS 0 ERR gen/err/best_of_detour.txt
  FILE maze.txt gen/out/best_of_detour.txt)
# A perfect maze has one route, which the solver's search finds: dfs-detour is 0 for every seed.
gen_case(best_of_by_detour_without_braid ARGS --best-of 5 --maximize dfs-detour --size 21x11
  --seed 100 -o maze.txt STATUS 0 ERR gen/err/best_of_detour_without_braid.txt)
# The command its line names, pasted as it is.
gen_case(best_of_seed_makes_it_again ARGS --algorithm backtracker --size 21x11 --seed 113
  --braid 50 --ends far -o maze.txt STATUS 0 FILE maze.txt gen/out/best_of_detour.txt)
gen_case(maximize_alone ARGS --maximize shortest ${refused} ERR gen/err/maximize_alone.txt)
gen_case(unknown_metric ARGS --best-of 3 --maximize longest ${refused}
  ERR gen/err/unknown_metric.txt)
gen_case(best_of_zero ARGS --best-of 0 ${refused} ERR gen/err/best_of_zero.txt)
# The README's example.
gen_case(best_of_as_the_readme_shows ARGS --best-of 100 --maximize dfs-passes --size 41x41
  --seed 1 -o maze.txt STATUS 0 ERR gen/err/best_of_readme.txt)

# ---- conventions: -h, -o -, a value that names an option, the nearest option ----
gen_case(short_help BINARY ARGS -h STATUS 0 OUT gen/out/help.txt)
gen_case(help_beside_a_bad_option ARGS --help --colour ${refused} ERR gen/err/unknown_option.txt)
# The values are not read when help is asked for: help always helps.
gen_case(help_beside_a_wrong_value BINARY ARGS -h --size 3x3 STATUS 0 OUT gen/out/help.txt)
gen_case(output_dash_is_stdout BINARY ARGS --seed 1 -o - STATUS 0 OUT gen/out/default.txt
  FILE - NONE)
gen_case(value_that_names_an_option ARGS --algorithm -o maze.txt
  ${refused} ERR gen/err/algorithm_without_value.txt FILE maze.txt NONE)
gen_case(lone_dash_is_a_value ARGS --algorithm - ${refused} ERR gen/err/algorithm_dash.txt)
gen_case(nearest_option ARGS --algoritm kruskal ${refused} ERR gen/err/nearest_option.txt)
gen_case(both_to_dev_null NATIVE ARGS --seed 1 -o /dev/null --solution /dev/null STATUS 0)
# The README's maze: its solution is the very file labirint writes for it.
gen_case(solution_is_the_solvers_route
  ARGS --algorithm kruskal --size 31x15 --seed 16 -o maze.txt --solution best.txt
  STATUS 0 FILE maze.txt gen/out/kruskal.txt TEXT best.txt gen/routes/kruskal.txt)

# ---- Windows: names in another case are one file; devices written in place ----
if(WIN32)
  gen_case(same_new_file_in_other_case ARGS --seed 1 -o a.txt --solution A.TXT
    ${refused} ERR gen/err/same_file_a.txt FILE a.txt NONE)
  gen_case(same_new_file_in_other_case_cyrillic ARGS --seed 1 -o лаб.txt --solution ЛАБ.TXT
    ${refused} ERR gen/err/same_file_cyrillic.txt FILE лаб.txt NONE)
  gen_case(same_new_file_with_trailing_dot ARGS --seed 1 -o b.txt --solution b.txt.
    ${refused} ERR gen/err/same_file_b.txt FILE b.txt NONE)
  gen_case(same_existing_file_in_other_case MAZE mazes/worked_example.txt
    ARGS --seed 1 -o maze.txt --solution MAZE.TXT ${refused} ERR gen/err/same_existing_file.txt)
  gen_case(both_to_nul ARGS --seed 1 -o NUL --solution nul STATUS 0 FILE NUL NONE FILE nul NONE)
  gen_case(devices_with_extension_and_folder DIRS sub ARGS --seed 1 -o sub\\Nul.txt
    --solution NUL.maze STATUS 0 FILE sub/Nul.txt NONE FILE NUL.maze NONE)
endif()

# ---- every core: the same maze, seed and line whatever --jobs ----
foreach(jobs 1 2 7)
  gen_case(best_of_jobs_${jobs} ARGS --best-of 30 --maximize dfs-detour --size 21x11 --seed 100
    --braid 50 --jobs ${jobs} -o maze.txt STATUS 0 ERR gen/err/best_of_detour.txt
    FILE maze.txt gen/out/best_of_detour.txt)
  gen_case(best_of_readme_jobs_${jobs} ARGS --best-of 100 --maximize dfs-passes --size 41x41
    --seed 1 --jobs ${jobs} -o maze.txt STATUS 0 ERR gen/err/best_of_readme.txt)
endforeach()
gen_case(jobs_zero ARGS --best-of 3 --jobs 0 ${refused} ERR gen/err/jobs_zero.txt)
gen_case(jobs_not_a_number ARGS --best-of 3 --jobs many ${refused} ERR gen/err/jobs_not_a_number.txt)

# ---- data sets: a JSON line a maze, in seed order whatever --jobs ----
set(count_args --count 40 --seed 16 --algorithm kruskal --size 11x7 --braid 30)
gen_case(count_to_file ARGS ${count_args} --jsonl set.jsonl STATUS 0
  FILE set.jsonl gen/out/count.jsonl)
foreach(jobs 1 2 7)
  gen_case(count_jobs_${jobs} ARGS ${count_args} --jobs ${jobs} --jsonl set.jsonl STATUS 0
    FILE set.jsonl gen/out/count.jsonl)
endforeach()
gen_case(count_to_stdout BINARY ARGS ${count_args} --jsonl - STATUS 0 OUT gen/out/count.jsonl)
gen_case(count_to_stdout_by_its_name NATIVE ARGS ${count_args} --jsonl /dev/stdout STATUS 0
  OUT gen/out/count.jsonl)
gen_case(count_replaces_file MAZE mazes/worked_example.txt set.jsonl
  ARGS ${count_args} --jsonl set.jsonl STATUS 0 FILE set.jsonl gen/out/count.jsonl)
# --fields: the keys asked for (and the format and the seed) in the line's order, whatever the
# list's; the solution in --solution's order. A name it does not know is refused with the names,
# and nothing is written; --fields goes only with --count.
gen_case(count_fields BINARY ARGS ${count_args} --fields solution,finish,start,maze --jobs 3
  --jsonl - STATUS 0 OUT gen/out/count_fields.jsonl)
gen_case(count_fields_unknown ARGS ${count_args} --fields maze,route --jsonl set.jsonl ${refused}
  ERR gen/err/count_fields_unknown.txt FILE set.jsonl NONE)
gen_case(count_fields_empty_name ARGS ${count_args} --fields maze, --jsonl set.jsonl ${refused}
  ERR gen/err/count_fields_empty_name.txt FILE set.jsonl NONE)
gen_case(count_fields_twice ARGS ${count_args} --fields maze,path,maze --jsonl set.jsonl
  ${refused} ERR gen/err/count_fields_twice.txt FILE set.jsonl NONE)
gen_case(fields_without_count ARGS --seed 1 --fields maze -o maze.txt ${refused}
  ERR gen/err/fields_without_count.txt FILE maze.txt NONE)
gen_case(count_zero ARGS --count 0 --jsonl set.jsonl ${refused} ERR gen/err/count_zero.txt
  FILE set.jsonl NONE)
gen_case(count_too_big ARGS --count 4294967296 --jsonl set.jsonl ${refused}
  ERR gen/err/count_too_big.txt)
gen_case(count_with_best_of ARGS --count 3 --best-of 3 --jsonl set.jsonl ${refused}
  ERR gen/err/count_with_best_of.txt FILE set.jsonl NONE)
gen_case(count_with_output ARGS --count 3 --jsonl set.jsonl -o maze.txt ${refused}
  ERR gen/err/count_with_output.txt FILE set.jsonl NONE FILE maze.txt NONE)
gen_case(count_without_jsonl ARGS --count 3 ${refused} ERR gen/err/count_without_jsonl.txt)
gen_case(jsonl_without_count ARGS --jsonl set.jsonl ${refused}
  ERR gen/err/jsonl_without_count.txt FILE set.jsonl NONE)
gen_case(jsonl_same_as_output ARGS --count 3 --jsonl set.jsonl -o ./set.jsonl ${refused}
  ERR gen/err/jsonl_same_as_output.txt FILE set.jsonl NONE)
gen_case(jsonl_same_as_solution MAZE mazes/worked_example.txt set.jsonl
  ARGS --count 3 --jsonl set.jsonl --solution set.jsonl ${refused}
  ERR gen/err/jsonl_same_as_solution.txt FILE set.jsonl KEEP)
gen_case(jsonl_to_folder DIRS set.d ARGS --count 3 --jsonl set.d ${refused}
  ERR gen/err/jsonl_to_folder.txt)
gen_case(jsonl_to_dev_full NATIVE ARGS --count 3 --seed 1 --jsonl /dev/full ${refused}
  ERR gen/err/jsonl_to_dev_full.txt)
gen_case(jobs_alone ARGS --jobs 2 --seed 1 ${refused} ERR gen/err/jobs_alone.txt)

# PNG: the carving's last frame, the finished maze, beside or instead of its SVG.
gen_case(carving_png ARGS --algorithm kruskal --size 31x15 --seed 16 -o kruskal.txt --png c.png
  STATUS 0 FILE kruskal.txt gen/out/kruskal.txt FILE c.png ../examples/carving.png)
gen_case(carving_png_and_svg_cell_3 ARGS --size 21x11 --seed 7 -o maze.txt --svg c.svg --png c.png
  --cell 3 STATUS 0 FILE c.svg gen/png/carving_cell_3.svg FILE c.png gen/png/carving_cell_3.png)
gen_case(png_named_dash_output_to_file BINARY ARGS --seed 1 --size 11x7 -o m.txt --png -
  STATUS 0 OUT gen/png/carving_seed_1_11x7.png FILE m.txt gen/out/seed_1_11x7.txt)
gen_case(png_same_as_output ARGS --seed 1 -o maze.txt --png ./maze.txt ${refused}
  ERR gen/err/png_same_as_output.txt FILE maze.txt NONE)
gen_case(png_same_as_svg ARGS --seed 1 -o maze.txt --svg c --png ./c ${refused}
  ERR gen/err/png_same_as_svg.txt FILE maze.txt NONE FILE c NONE)
gen_case(png_on_stdout_beside_the_maze ARGS --seed 1 --png - ${refused}
  ERR gen/err/png_on_stdout_beside_the_maze.txt)
gen_case(png_with_count ARGS --count 3 --jsonl set.jsonl --png c.png ${refused}
  ERR gen/err/png_with_count.txt FILE set.jsonl NONE FILE c.png NONE)
gen_case(svg_named_png ARGS --seed 1 -o maze.txt --svg c.png ${refused}
  ERR gen/err/svg_named_png.txt FILE maze.txt NONE FILE c.png NONE)
gen_case(png_named_svg ARGS --seed 1 -o maze.txt --png c.Svg ${refused}
  ERR gen/err/png_named_svg.txt FILE maze.txt NONE FILE c.Svg NONE)
gen_case(cell_without_picture ARGS --seed 1 -o maze.txt --cell 4 ${refused}
  ERR gen/err/cell_without_picture.txt FILE maze.txt NONE)
gen_case(cell_out_of_range ARGS --seed 1 -o maze.txt --png c.png --cell 100 ${refused}
  ERR gen/err/cell_out_of_range.txt FILE maze.txt NONE FILE c.png NONE)
gen_case(carving_gif ARGS --algorithm kruskal --size 31x15 --seed 16 -o kruskal.txt --gif c.gif
  STATUS 0 FILE kruskal.txt gen/out/kruskal.txt FILE c.gif ../examples/carving.gif)
gen_case(carving_gif_pass_ms ARGS --size 21x11 --seed 7 -o maze.txt --gif c.gif --pass-ms 30
  STATUS 0 FILE c.gif gen/gif/carving_30ms.gif)
gen_case(gif_same_as_png ARGS --seed 1 -o maze.txt --png c --gif ./c ${refused}
  ERR gen/err/gif_same_as_png.txt FILE maze.txt NONE FILE c NONE)
gen_case(gif_with_count ARGS --count 3 --jsonl set.jsonl --gif c.gif ${refused}
  ERR gen/err/gif_with_count.txt FILE set.jsonl NONE FILE c.gif NONE)
