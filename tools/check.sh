#!/usr/bin/env bash
# Builds the program every way it ships or is checked, and runs every test:
#   lint      clang-format and clang-tidy over the sources, and the guard
#             that the I/O-free core includes no I/O or platform header
#   release   native release build: unit tests, end-to-end cases of the
#             three programs, the SVG pictures in a headless browser
#   sanitize  the same tests under ASan, UBSan and libstdc++ assertions
#   max       the core alone at MAX 64 and at the largest MAX its assertions
#             allow (255), its grid and generator unit tests sized from MAX
#   valgrind  the end-to-end cases under valgrind memcheck
#   windows   the three programs as .exe (mingw-w64, i686), their
#             end-to-end cases under Wine
#   fuzz      corpus replay and a fresh libFuzzer run of each harness
#   web-api   the web page built for WebAssembly; its API under node against
#             the native programs, byte for byte
#   web-page  the web page in headless Chromium, offline, driven as a person would
#   web-package  the npm package of the same module, installed into an empty
#             folder: its API against the native programs, the README's examples,
#             its types by tsc, a bundle of it by esbuild run in Chromium
#   minimal   the README's first command where GoogleTest is not found: all three
#             programs, where its PATH line looks; and its test line is .ci/run's
#   package   cmake --install under a prefix, the Debian packages with
#             lintian, unpacked and run (tools/check-package.sh)
#   python    the Python module pip-installed into a fresh venv from a clean
#             clone of HEAD, its tests (pytest) against the programs, a data
#             set on a Dask LocalCluster (tools/check-python.sh)
# LABIRINT_FUZZ_SECONDS sets the length of the fresh fuzz run (default 20).
# LABIRINT_LEGS, a list of leg names ("release lint"), runs only those legs
# (the lint needs build/release); unset, every leg runs.
# Without mingw-w64 and Wine the Windows leg is skipped with a notice, except
# under CI, where it must run.
set -euo pipefail
. "$(dirname "$0")/usage.sh"
cd "$(dirname "$0")/.."
shopt -s nullglob # a folder without headers adds none

passed=()
failed=()
skipped=()

leg() {
    local name=$1
    shift
    if [ -n "${LABIRINT_LEGS:-}" ] && [[ " $LABIRINT_LEGS " != *" $name "* ]]; then
        return 0
    fi
    echo
    echo "==== $name"
    if "$@"; then
        passed+=("$name")
    else
        failed+=("$name")
        echo "==== $name FAILED"
    fi
}

# The I/O-free core: the sources of the libraries CMake marks so
# (labirint_io_free, cmake/io_free.cmake), listed by the release build in
# io_free_sources.txt, and the project's headers they include, must not
# include what reads or writes files or the console, nor the platform layer,
# the terminal or the command line. Only the drivers and the faces (the
# terminal player, the replay's and the viewer's main) may.
core_list=build/release/io_free_sources.txt
core_forbidden='<filesystem>|<fstream>|<iostream>|"platform\.h"|"cli\.h"|"host\.h"|"signals\.h"|"terminal\.h"'

# The folders of the project's own code are one list, in .clang-tidy's
# HeaderFilterRegex ('(src|cli|...)/.*'), which the lint reads from there.
code_folders() {
    sed -n "s|^HeaderFilterRegex: '(\(.*\))/\.\*'$|\1|p" .clang-tidy | tr '|' ' '
}

# Print the core's files: its sources, then every header of the project's folders that one of
# them includes (by name, through headers too), each once.
core_files() {
    local folders files=() seen=" " file header path i=0
    read -ra folders <<<"$(code_folders)"
    mapfile -t files <"$core_list"
    while [ $i -lt ${#files[@]} ]; do
        file=${files[i]}
        i=$((i + 1))
        [[ "$seen" == *" $file "* ]] && continue
        seen+="$file "
        echo "$file"
        for header in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file"); do
            for path in "$(dirname "$file")/$header" "${folders[@]/%//$header}"; do
                [ -e "$path" ] && files+=("${path#./}") && break
            done
        done
    done
}

# Fails, naming each line, if a core file includes a forbidden header.
core_guard() {
    local file found=0
    if [ ! -s "$core_list" ]; then
        echo "lint: no $core_list (the release build writes it)"
        return 1
    fi
    for file in $(core_files); do
        if grep -nHE "^[[:space:]]*#[[:space:]]*include[[:space:]]*($core_forbidden)" "$file"; then
            found=1
        fi
    done
    [ $found -eq 0 ] || echo "lint: the core above includes I/O or the platform layer"
    [ $found -eq 0 ]
}

lint() {
    local folders
    read -ra folders <<<"$(code_folders)"
    if [ ${#folders[@]} -eq 0 ]; then
        echo "lint: no folders in .clang-tidy's HeaderFilterRegex"
        return 1
    fi
    local sources=() tidied=() folder file
    for folder in "${folders[@]}"; do
        sources+=("$folder"/*.cpp "$folder"/*.h)
        # What build/release compiles; another platform's source (terminal_win32.cpp) is
        # formatted, not tidied.
        for file in "$folder"/*.cpp; do
            grep -qF "\"file\": \"$PWD/$file\"" build/release/compile_commands.json && tidied+=("$file")
        done
    done
    # The harnesses, the web module and the benchmarks are formatted but not
    # tidied (they are not in build/release's compile commands).
    sources+=(fuzz/*.cpp web/*.cpp)
    [ -d bench ] && sources+=(bench/*.cpp)
    local status=0
    core_guard || status=1
    # A merge's conflict marks left in any tracked file, prose included.
    if git grep -nE '^(<{7}|>{7})( |$)' -- . 2>/dev/null; then
        echo "lint: conflict marks above"
        status=1
    fi
    clang-format --dry-run --Werror "${sources[@]}" || status=1
    # clang-tidy one file a process, as many at once as there are cores.
    printf '%s\n' "${tidied[@]}" | xargs -P "$(nproc)" -n 1 clang-tidy --quiet -p build/release ||
        status=1
    return $status
}

have_windows_tools() {
    command -v i686-w64-mingw32-g++-win32 >/dev/null && command -v wine >/dev/null
}

leg release cmake --workflow --preset release
leg lint lint
leg sanitize cmake --workflow --preset sanitize

# The core at other sizes of the grid: 64, and the largest that its assertions allow (255: the
# map's row counts in a byte, grid/figures.cpp). Only the core and the grid's and the
# generator's unit tests are built (LABIRINT_MAX, CMakeLists.txt), whose sizes follow MAX.
MAX_SIZES="64 255"
max_sizes() {
    local max
    for max in $MAX_SIZES; do
        echo "-- MAX $max"
        cmake -S . -B "build/max-$max" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLABIRINT_WERROR=ON \
            -DLABIRINT_REQUIRE_GTEST=ON -DLABIRINT_MAX="$max" >/dev/null &&
            cmake --build "build/max-$max" &&
            ctest --test-dir "build/max-$max" --output-on-failure || return 1
    done
    # One more than the largest must be refused by the assertions, so that the largest above is
    # theirs: when they allow more, raise it.
    echo "-- MAX 256, refused"
    cmake -S . -B build/max-256 -G Ninja -DCMAKE_BUILD_TYPE=Release -DLABIRINT_MAX=256 \
        >/dev/null || return 1
    if cmake --build build/max-256 --target labirint_grid >/dev/null 2>&1; then
        echo "max: the core builds at MAX 256: raise the largest MAX this leg builds"
        return 1
    fi
}
leg max max_sizes
leg valgrind cmake --workflow --preset valgrind
if have_windows_tools; then
    leg windows cmake --workflow --preset windows
elif [ "${CI:-}" = true ]; then
    echo "==== windows: mingw-w64 or Wine is missing, and CI must run this leg"
    failed+=(windows)
else
    echo
    echo "==== windows: NOT RUN: mingw-w64 (i686-w64-mingw32-g++-win32) or Wine is missing;"
    echo "     install them with tools/install-deps.sh (root, Debian) to run it"
    skipped+=(windows)
fi
leg fuzz cmake --workflow --preset fuzz

# The web page and the npm package: one build, three legs (ctest's tests web_api, web_page, and
# web_package with its README examples).
web_leg() {
    cmake --preset web >/dev/null && cmake --build --preset web && ctest --preset web -R "^$1\$"
}
leg web-api web_leg web_api
leg web-page web_leg web_page
leg web-package web_leg 'web_package.*'

# The first command of the README needs only CMake and a compiler, and builds all three programs
# where the README's next line puts them on PATH; its test line is the one CI runs.
minimal() {
    local program path_line test_line
    cmake -S . -B build/minimal -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON &&
        cmake --build build/minimal --target example || return 1
    path_line=$(grep -m1 '^    export PATH=' README.md)
    for program in labirint view/labirint-view gen/labirint-gen; do
        [ -x "build/minimal/$program" ] || { echo "the example built no $program"; return 1; }
        [[ "$path_line" == *"\$PWD/$(dirname "build/$program"):"* ]] ||
            { echo "the README's PATH line misses the folder of $program"; return 1; }
    done
    test_line=$(sed -n 's/^    \(tools\/install-deps\.sh .*\)$/\1/p' README.md)
    [ -n "$test_line" ] && grep -qxF "$test_line" .ci/run ||
        { echo "the README's test line is not what .ci/run runs: '$test_line'"; return 1; }
}
leg minimal minimal
leg package bash tools/check-package.sh
leg python bash tools/check-python.sh

echo
echo "==== passed: ${passed[*]:-none}"
[ ${#skipped[@]} -gt 0 ] && echo "==== NOT RUN: ${skipped[*]}"
[ ${#failed[@]} -gt 0 ] && echo "==== FAILED: ${failed[*]}"
echo "legs: ${#passed[@]} passed, ${#failed[@]} failed, ${#skipped[@]} skipped"
[ ${#failed[@]} -eq 0 ]
