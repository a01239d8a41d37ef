#!/usr/bin/env bash
# Performance figures for the native release build, on the worst-case mazes
# of tools/make_mazes.py:
#   1. Google Benchmark: load, search loop and route writer of each maze;
#   2. whole process: instructions (callgrind, repeatable on a noisy machine)
#      and peak resident memory, per maze, with the growth per free cell;
#   3. wall time against cp of the route file, paired runs (paired_times.py);
#   4. labirint-view checking the open room's route, against the solver
#      itself: wall time (paired runs) and instructions;
#   5. labirint-view --stats on the open room, against the solver;
#   6. labirint-view --replay --svg on the open room against the solver
#      (paired runs), the size of every 128 by 128 maze's animated SVG of
#      each of the four searches, and the bytes a pass that --play writes
#      over the open room's replay;
#   7. labirint-gen making a 128 by 128 maze with its solution, by each
#      algorithm, against the solver on the open room: wall time (paired
#      runs), instructions, peak memory; and the share of dead ends of each
#      algorithm over GEN_MAZES mazes of 41 by 41 (default 300), and
#      --best-of 100 at 41 by 41 by each figure; the size of each
#      algorithm's carving SVG at 128 by 128;
#   8. labirint-gen's runs of many mazes (gen_runs): --best-of 2000 at 128 by
#      128 on every core against --jobs 1; the instructions a candidate
#      costs on one thread, by figure, against making its maze alone;
#      labirint-view --stats --json against making the maze; --count 20000
#      at 64 by 64 against --count 2000, mazes a second and peak memory; a
#      data set's line of 128 by 128 in instructions (default, and with a few
#      --fields), against making its maze; --count's mazes a second and MB/s
#      at 64 by 64 and 128 by 128 on one core and on every core;
#   9. the npm package (the web build's) in one node process: solve against
#      npm's pathfinding (its breadth-first finder) and generate against
#      generate-maze, both installed for this run only, into a scratch folder
#      (web/bench_package.mjs).
#  10. the Python module, in one process (tools/python_bench.py):
#      labirint.dataset and labirint.arrays mazes a second at 64 by 64 and
#      128 by 128, against labirint-gen --count and against a pipe of its
#      lines into json.loads.
# Checks the open room against its targets: at most 1.25 times cp, 5 million
# instructions and 4 MiB; labirint-view, checking and measuring, at most 2
# times the solver's wall time; --replay --svg at most 4 times the solver's,
# every animated SVG at most 3 MiB, the player at most 64 bytes a pass;
# labirint-gen at most 2 times the solver's and 4 MiB, its carving SVG at
# most 2 MiB; a --best-of candidate by shortest (far ends) at most 1.5
# times making its maze, the figures at most 5 million instructions above
# start-up (2 times making the maze until that got cheaper); --count 20000 at
# least 0.9 times the mazes a second of --count 2000, and within 10 % of its
# peak memory; a default data set's line of 128 by 128 at most 10 million
# instructions, one of --fields maze at most 1.2 times making its maze; the
# package's solve and generate at least 3 times as fast as those packages
# (the median over the algorithms); labirint.dataset at least as fast as the
# pipe. Exits with 1 if one is missed.
# PAIRS sets the number of paired runs (default 300).
set -euo pipefail
. "$(dirname "$0")/usage.sh"
cd "$(dirname "$0")/.."

cmake --preset bench >/dev/null
cmake --build --preset bench
exe=build/bench/labirint
mazes=build/bench/mazes
python3 tools/make_mazes.py "$mazes"
for n in 32 64 128; do
    cmake -DSIZE=$n -DOUT="$mazes/open_room_$n.txt" -P cmake/open_room.cmake
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Print the names of a table of the core, a row a line in its header (as cmake/lists.cmake and
# tests/lists.py read them): table_names gen/gen.h ALGORITHMS.
table_names() {
    sed -n "/ $2\[[A-Z_]*\] = {\$/,/^};/s/^ *{\"\([^\"]*\)\".*/\1/p" "$1" | tr '\n' ' '
}

echo
echo "==== Google Benchmark"
build/bench/bench/labirint_bench "$mazes"/*.txt --benchmark_min_time=${BENCH_MIN_TIME:-0.2}

# Instructions of a run on a one-cell maze: start-up, load, save, exit.
count() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$exe" "$1" "$tmp/route" 2>"$tmp/cg"
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$tmp/cg"
}
printf '###\n#>#\n#<#\n' >"$tmp/tiny.txt"
base=$(count "$tmp/tiny.txt")

echo
echo "==== whole process (a one-cell maze takes $base instructions)"
printf '%-16s %10s %12s %13s %11s %16s %9s\n' maze free_cells route_lines instructions \
    instr/cell "(instr-base)/cell" peak_KiB
missed=0
for maze in "$mazes"/open_room_32.txt "$mazes"/open_room_64.txt "$mazes"/open_room_128.txt \
    "$mazes"/perfect_127.txt "$mazes"/serpentine_128.txt "$mazes"/comb_128.txt; do
    name=$(basename "$maze" .txt)
    free=$(tr -cd ' ' <"$maze" | wc -c)
    instructions=$(count "$maze")
    peak=$( { /usr/bin/time -f %M "$exe" "$maze" "$tmp/route"; } 2>&1)
    lines=$(wc -l <"$tmp/route")
    printf '%-16s %10d %12d %13d %11.1f %16.1f %9d\n' "$name" "$free" "$lines" "$instructions" \
        "$(awk "BEGIN { print $instructions / $free }")" \
        "$(awk "BEGIN { print ($instructions - $base) / $free }")" "$peak"
    if [ "$name" = open_room_128 ]; then
        [ "$instructions" -le 5000000 ] || { echo "open room: over 5,000,000 instructions"; missed=1; }
        [ "$peak" -le 4096 ] || { echo "open room: over 4 MiB peak"; missed=1; }
    fi
done

room=$mazes/open_room_128.txt
"$exe" "$room" "$tmp/route"
echo
echo "==== against cp of the route file ($(wc -l <"$tmp/route") lines)"
python3 tools/paired_times.py "${PAIRS:-300}" 1.25 labirint cp \
    -- "$(realpath "$exe")" "$room" "$tmp/solved" -- /bin/cp "$tmp/route" "$tmp/copy" || missed=1

view=build/bench/view/labirint-view
echo
echo "==== labirint-view on the open room's route, against the solver"
"$view" "$room" "$tmp/route" | tail -n 1
printf 'instructions: labirint-view %d, labirint %d\n' \
    "$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$view" "$room" "$tmp/route" \
        2>&1 >/dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p')" "$(count "$room")"
python3 tools/paired_times.py "${PAIRS:-300}" 2 labirint-view labirint \
    -- "$(realpath "$view")" "$room" "$tmp/route" -- "$(realpath "$exe")" "$room" "$tmp/solved" ||
    missed=1

echo
echo "==== labirint-view --stats on the open room, against the solver"
python3 tools/paired_times.py "${PAIRS:-300}" 2 "labirint-view --stats" labirint \
    -- "$(realpath "$view")" --stats "$room" -- "$(realpath "$exe")" "$room" "$tmp/solved" ||
    missed=1
echo
echo "==== labirint-view --replay --svg on the open room, against the solver"
python3 tools/paired_times.py "${PAIRS:-300}" 4 replay-svg labirint \
    -- "$(realpath "$view")" --replay "$room" --svg "$tmp/replay.svg" \
    -- "$(realpath "$exe")" "$room" "$tmp/solved" || missed=1
echo
echo "==== animated SVG of each 128 by 128 maze (at most 3 MiB = 3145728 bytes)"
# With --loop each change also names the loop's clock; both are held to the target.
printf '%-16s %-14s %8s %10s %10s\n' maze search passes bytes "with --loop"
for maze in "$mazes"/open_room_128.txt "$mazes"/perfect_127.txt "$mazes"/serpentine_128.txt \
    "$mazes"/comb_128.txt; do
    for search in $(table_names grid/grid.h SEARCH_TABLE); do
        passes=$("$view" --replay "$maze" --search $search --svg "$tmp/replay.svg" |
            tail -n 1 | sed 's/^[^ ]* [0-9]* из \([0-9]*\).*/\1/') || true
        bytes=$(wc -c <"$tmp/replay.svg")
        "$view" --replay "$maze" --search $search --svg "$tmp/loop.svg" --loop >/dev/null || true
        looped=$(wc -c <"$tmp/loop.svg")
        printf '%-16s %-14s %8d %10d %10d\n' "$(basename "$maze" .txt)" $search "$passes" \
            "$bytes" "$looped"
        [ "$bytes" -le 3145728 ] || { echo "$maze $search: SVG over 3 MiB"; missed=1; }
        [ "$looped" -le 3145728 ] || { echo "$maze $search: looped SVG over 3 MiB"; missed=1; }
    done
done
echo
echo "==== labirint-view --play over the open room's replay, at its default speed"
if command -v tmux >/dev/null; then
    socket=labirint-bench-$$
    passes=$("$view" --replay "$room" | tail -n 1 | sed 's/^[^ ]* [0-9]* из \([0-9]*\).*/\1/')
    # The player starts on Enter, once every byte it writes is piped to a file.
    tmux -L "$socket" -f /dev/null new-session -d -s play -x 200 -y 140 \
        "read go; exec '$(realpath "$view")' --play '$(realpath "$room")'"
    tmux -L "$socket" pipe-pane -o -t play "cat >'$tmp/play.out'"
    tmux -L "$socket" send-keys -t play Enter
    for _ in $(seq 600); do
        tmux -L "$socket" capture-pane -p -t play | grep -q "Маршрут найден" && break
        sleep 0.1
    done
    tmux -L "$socket" send-keys -t play q
    sleep 0.5
    tmux -L "$socket" kill-server 2>/dev/null || true
    bytes=$(wc -c <"$tmp/play.out")
    per=$(awk "BEGIN { printf \"%.1f\", $bytes / $passes }")
    echo "the player wrote $bytes bytes over $passes passes: $per bytes a pass (at most 64)"
    awk "BEGIN { exit !($bytes / $passes <= 64) }" || { echo "player: over 64 bytes a pass"; missed=1; }
else
    echo "NOT RUN: no tmux (tools/install-deps.sh installs it)"
fi
gen=build/bench/gen/labirint-gen
echo
echo "==== labirint-gen, 128 by 128 with --solution, against the solver on the open room"
# labirint-gen's algorithms, from the generator's table, for this script and dead_ends.py.
read -ra algorithms <<<"$(table_names gen/gen.h ALGORITHMS)"
for algorithm in "${algorithms[@]}"; do
    make=("$(realpath "$gen")" --algorithm "$algorithm" --size 128x128 --seed 1
        -o "$tmp/made.txt" --solution "$tmp/best.txt")
    peak=$( { /usr/bin/time -f %M "${make[@]}"; } 2>&1)
    instructions=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "${make[@]}" 2>&1 |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
    echo "$algorithm: $instructions instructions, peak $peak KiB"
    [ "$peak" -le 4096 ] || { echo "$algorithm: over 4 MiB peak"; missed=1; }
    python3 tools/paired_times.py "${PAIRS:-300}" 2 "$algorithm" labirint \
        -- "${make[@]}" -- "$(realpath "$exe")" "$room" "$tmp/solved" || missed=1
done
echo
echo "==== labirint-gen --svg: the carving of a 128 by 128 maze (at most 2 MiB = 2097152 bytes)"
for algorithm in "${algorithms[@]}"; do
    "$gen" --algorithm "$algorithm" --size 128x128 --seed 1 --braid 50 --svg "$tmp/carving.svg" \
        -o "$tmp/made.txt"
    bytes=$(wc -c <"$tmp/carving.svg")
    printf '%-14s %10d bytes\n' "$algorithm" "$bytes"
    [ "$bytes" -le 2097152 ] || { echo "$algorithm: carving SVG over 2 MiB"; missed=1; }
done
echo
python3 tools/dead_ends.py "$gen" "${GEN_MAZES:-300}" 41x41 "${algorithms[@]}"
echo
echo "==== labirint-gen --best-of 100 at 41 by 41, by each figure"
for metric in $(table_names gen/gen.h METRIC_TABLE); do
    /usr/bin/time -f "$metric: %e s, peak %M KiB" "$gen" --best-of 100 --maximize "$metric" \
        --size 41x41 --seed 1 --braid 30 -o "$tmp/best.txt"
done

# ---- labirint-gen's runs of many mazes ----

# Print the median of the wall times, in seconds, of RUNS runs of a command.
median_seconds() {
    local runs=$1
    shift
    for _ in $(seq "$runs"); do
        /usr/bin/time -f %e "$@" 2>&1 >/dev/null | tail -1
    done | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}

# Print the instructions callgrind counts inside the functions named by
# pattern (their callees too) in a run of a command.
instructions_in() {
    local pattern=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect="$pattern" "$@" \
        2>&1 >/dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

# Print the instructions a 128 by 128 data set's line takes in a long run, inside the
# functions named by pattern ("" for the whole process): --count 2N less --count N, over N,
# so that start-up and the last chunk count for nothing. More options follow N.
line_instructions() {
    local pattern=$1 half=$2 count toggle=() runs=()
    shift 2
    [ -n "$pattern" ] && toggle=(--toggle-collect="$pattern")
    for count in $half $((2 * half)); do
        runs+=("$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "${toggle[@]}" "$gen" \
            --count $count --seed 1 --size 128x128 --jobs 1 "$@" --jsonl /dev/null 2>&1 >/dev/null |
            sed -n 's/.*Collected : \([0-9]*\).*/\1/p')")
    done
    echo $(((runs[1] - runs[0]) / half))
}

gen_runs() {
    local cores speed n=200
    cores=$(nproc)
    echo
    echo "==== labirint-gen --best-of 2000 --size 128x128 (seed 1): $cores cores against --jobs 1"
    local all one
    all=$(median_seconds 5 "$gen" --best-of 2000 --size 128x128 --seed 1 -o "$tmp/all.txt")
    one=$(median_seconds 3 "$gen" --best-of 2000 --size 128x128 --seed 1 --jobs 1 -o "$tmp/one.txt")
    cmp -s "$tmp/all.txt" "$tmp/one.txt" || { echo "best-of: --jobs changed the maze"; missed=1; }
    speed=$(awk "BEGIN { printf \"%.1f\", $one / $all }")
    echo "median wall time: $all s on $cores cores, $one s on one: $speed times faster"

    echo
    echo "==== a --best-of candidate on one thread, against making its maze alone (128 by 128, $n candidates)"
    local metric ends pick make ratio
    for ends in far corners; do
        make=$(instructions_in 'Generate*' "$gen" --best-of $n --size 128x128 --seed 1 \
            --ends $ends --jobs 1 -o "$tmp/best.txt")
        make=$((make / (n + 1))) # the n candidates and the kept one made again
        for metric in $(table_names gen/gen.h METRIC_TABLE); do
            pick=$(instructions_in 'PickNext*' "$gen" --best-of $n --maximize $metric \
                --size 128x128 --seed 1 --ends $ends --jobs 1 -o "$tmp/best.txt")
            pick=$((pick / n))
            ratio=$(awk "BEGIN { printf \"%.2f\", $pick / $make }")
            echo "--ends $ends, $metric: $pick instructions a candidate, $ratio times making the maze ($make)"
            # The target is the default's: far ends, whose search the score reuses.
            if [ "$metric.$ends" = shortest.far ] && ! awk "BEGIN { exit !($ratio <= 1.5) }"; then
                echo "shortest: a candidate over 1.5 times making its maze"
                missed=1
            fi
        done
    done

    echo
    echo "==== labirint-view --stats --json against making the maze (128 by 128, above start-up)"
    local base algorithm seed figures
    base=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$gen" --help 2>&1 >/dev/null |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
    for algorithm in backtracker kruskal division; do
        for seed in 1 2 3; do
            make=("$gen" --algorithm $algorithm --size 128x128 --seed $seed -o "$tmp/made.txt")
            "${make[@]}"
            made=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "${make[@]}" 2>&1 |
                sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
            figures=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null \
                build/bench/view/labirint-view --stats --json "$tmp/made.txt" 2>&1 >/dev/null |
                sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
            ratio=$(awk "BEGIN { printf \"%.2f\", ($figures - $base) / ($made - $base) }")
            echo "$algorithm seed $seed: figures $((figures - base)), making $((made - base)): $ratio times"
            [ $((figures - base)) -le 5000000 ] || { echo "figures: over 5 million"; missed=1; }
        done
    done

    echo
    echo "==== labirint-gen --count N --size 64x64 --jsonl, on $cores cores (best of 3 runs)"
    local count rate peak rates=() peaks=()
    for count in 2000 20000; do
        rate=0
        peak=0
        for _ in 1 2 3; do
            read -r seconds kib < <({ /usr/bin/time -f "%e %M" "$gen" --count $count --size 64x64 \
                --seed 1 --jsonl "$tmp/set.jsonl"; } 2>&1 | tail -1)
            rate=$(awk "BEGIN { r = $count / ($seconds > 0 ? $seconds : 0.01); print (r > $rate ? r : $rate) }")
            [ "$kib" -gt "$peak" ] && peak=$kib
        done
        printf -- '--count %s: %.0f mazes a second, peak %s KiB\n' $count "$rate" "$peak"
        rates+=("$rate")
        peaks+=("$peak")
    done
    # Ten times the mazes must not make each slower (a short run pays more for
    # its start and its last chunks, so it may be the slower one).
    awk "BEGIN { exit !(${rates[1]} / ${rates[0]} >= 0.9) }" ||
        { echo "count: 20000 mazes over 10 % slower each than 2000"; missed=1; }
    awk "BEGIN { d = ${peaks[1]} / ${peaks[0]}; exit !(d >= 0.9 && d <= 1.1) }" ||
        { echo "count: peak memory not within 10 %"; missed=1; }

    echo
    echo "==== a data set's line of 128 by 128: instructions, --count $((2 * n / 10)) less --count $((n / 10)), over $((n / 10))"
    local fields extra per made half=$((n / 10))
    for fields in "" "--fields maze" "--fields maze,path" "--fields figures"; do
        read -ra extra <<<"$fields"
        per=$(line_instructions "" $half "${extra[@]}")
        made=$(line_instructions 'Generate*' $half "${extra[@]}")
        ratio=$(awk "BEGIN { printf \"%.2f\", $per / $made }")
        echo "${fields:-default}: $per instructions a line, $ratio times making its maze ($made)"
        if [ -z "$fields" ] && [ "$per" -gt 10000000 ]; then
            echo "a default line: over 10 million instructions"
            missed=1
        fi
        if [ "$fields" = "--fields maze" ] && ! awk "BEGIN { exit !($ratio <= 1.2) }"; then
            echo "a line of --fields maze: over 1.2 times making its maze"
            missed=1
        fi
    done

    echo
    echo "==== --count: default lines a second and MB/s, 1 and $cores cores (median of 3 runs)"
    local side jobs lines seconds bytes
    for side in 64 128; do
        lines=$((side == 64 ? 20000 : 5000))
        for jobs in 1 "$cores"; do
            seconds=$(median_seconds 3 "$gen" --count $lines --seed 1 --size ${side}x$side \
                --jobs "$jobs" --jsonl "$tmp/set.jsonl")
            bytes=$(wc -c <"$tmp/set.jsonl")
            awk "BEGIN { s = ($seconds > 0 ? $seconds : 0.01);
                printf \"%dx%d, --jobs %s: %d lines in %.2f s, %.0f mazes a second, %.1f MB/s\\n\",
                    $side, $side, \"$jobs\", $lines, s, $lines / s, $bytes / s / 1e6 }"
        done
    done
}
gen_runs

# ---- the npm package against npm's path-finding and maze-generation packages ----

# The packages compared with, pinned so that the figures can be made again.
PEERS=(pathfinding@0.4.18 generate-maze@1.1.0)
package_runs() {
    local version folder=$tmp/npm
    echo
    echo "==== the npm package in node: solve against pathfinding, generate against generate-maze"
    cmake --preset web >/dev/null
    cmake --build --preset web --target labirint_npm >/dev/null
    version=$("$exe" --version | cut -d' ' -f2)
    mkdir "$folder"
    cp "build/web/labirint-$version.tgz" "$folder"
    if ! (cd "$folder" && npm install --no-audit --no-fund --cache "$tmp/npm-cache" \
        "./labirint-$version.tgz" "${PEERS[@]}" >/dev/null); then
        echo "NOT RUN: npm could not install ${PEERS[*]}"
        return
    fi
    node web/bench_package.mjs "$folder" 3 "$mazes"/open_room_128.txt "$mazes"/perfect_127.txt \
        "$mazes"/serpentine_128.txt "$mazes"/comb_128.txt || missed=1
}
package_runs

# ---- the Python module's runs, in its own process ----

echo
echo "==== the Python module's runs, in one process, on $(nproc) cores"
PYTHONPATH=build/bench/python /usr/bin/python3 tools/python_bench.py "$gen" || missed=1

exit $missed
