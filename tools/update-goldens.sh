#!/usr/bin/env bash
# Rewrites the end-to-end goldens from what the native programs write now,
# so that after an intended change of output this one command and git diff
# show the change. Builds the three programs of the release preset, runs
# every end-to-end case with LABIRINT_UPDATE_GOLDENS=1 (tests/run_case.cmake
# then writes each OUT, ERR, FILE and TEXT golden that differs, when the
# exit status, NONE, KEEP and the inputs still check), and runs the cases
# once more as tests. The update runs twice, because a golden may be another
# case's input (the solver's route that labirint-view reads); the last run
# fails if two cases that share a golden no longer agree on it, or a case
# fails on more than its goldens. On a clean tree nothing changes. The
# Windows builds keep deriving their CR LF forms from these same goldens.
set -euo pipefail
. "$(dirname "$0")/usage.sh"
cd "$(dirname "$0")/.."

cmake --preset release >/dev/null
cmake --build --preset release --target labirint labirint-view labirint-gen
for pass in 1 2; do
    LABIRINT_UPDATE_GOLDENS=1 ctest --preset release -L '^e2e$' --quiet || [ $pass = 1 ]
done
ctest --preset release -L '^e2e$' --quiet
echo "goldens up to date; what changed:"
if git rev-parse --git-dir >/dev/null 2>&1; then
    git status --short -- tests examples
fi
