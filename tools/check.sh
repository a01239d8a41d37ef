#!/usr/bin/env bash
# Builds the program every way it ships or is checked, and runs every test:
#   lint      clang-format and clang-tidy over the sources
#   release   native release build: unit tests, end-to-end cases of both
#             programs, the SVG pictures in a headless browser
#   sanitize  the same tests under ASan, UBSan and libstdc++ assertions
#   valgrind  the end-to-end cases under valgrind memcheck
#   windows   labirint.exe (mingw-w64, i686), end-to-end cases under Wine
#   fuzz      corpus replay and a fresh libFuzzer run of each program
#   minimal   the README's first command where GoogleTest is not found
#   package   cmake --install under a prefix, the Debian package with
#             lintian, unpacked and run (tools/check-package.sh)
# LABIRINT_FUZZ_SECONDS sets the length of the fresh fuzz run (default 20).
# Without mingw-w64 and Wine the Windows leg is skipped with a notice, except
# under CI, where it must run.
set -euo pipefail
. "$(dirname "$0")/usage.sh"
cd "$(dirname "$0")/.."

passed=()
failed=()
skipped=()

leg() {
    local name=$1
    shift
    echo
    echo "==== $name"
    if "$@"; then
        passed+=("$name")
    else
        failed+=("$name")
        echo "==== $name FAILED"
    fi
}

lint() {
    local sources=(src/*.cpp src/*.h cli/*.cpp cli/*.h grid/*.cpp grid/*.h view/*.cpp view/*.h
        gen/*.cpp gen/*.h tests/*.cpp tests/*.h fuzz/*.cpp)
    [ -d bench ] && sources+=(bench/*.cpp)
    clang-format --dry-run --Werror "${sources[@]}" || return 1
    # clang-tidy one file a process, as many at once as there are cores.
    printf '%s\n' src/*.cpp cli/*.cpp grid/*.cpp view/*.cpp gen/*.cpp tests/*.cpp |
        xargs -P "$(nproc)" -n 1 clang-tidy --quiet -p build/release
}

have_windows_tools() {
    command -v i686-w64-mingw32-g++-win32 >/dev/null && command -v wine >/dev/null
}

leg release cmake --workflow --preset release
leg lint lint
leg sanitize cmake --workflow --preset sanitize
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

# The first command of the README needs only CMake and a compiler.
minimal() {
    cmake -S . -B build/minimal -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON &&
        cmake --build build/minimal --target example
}
leg minimal minimal
leg package bash tools/check-package.sh

echo
echo "==== passed: ${passed[*]:-none}"
[ ${#skipped[@]} -gt 0 ] && echo "==== NOT RUN: ${skipped[*]}"
[ ${#failed[@]} -gt 0 ] && echo "==== FAILED: ${failed[*]}"
echo "legs: ${#passed[@]} passed, ${#failed[@]} failed, ${#skipped[@]} skipped"
[ ${#failed[@]} -eq 0 ]
