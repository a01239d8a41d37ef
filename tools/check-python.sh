#!/usr/bin/env bash
# Checks the Python module labirint as a user installs it: a clean clone of
# the commit under test (HEAD; what is not committed is not in it), a fresh
# venv of Debian's python3 that sees Debian's packages, the module installed
# there offline by pip from the clone:
#   /usr/bin/python3 -m venv --system-site-packages v
#   v/bin/pip install --no-build-isolation --no-index .
# then pytest (python/tests, in that venv) against labirint, labirint-view
# and labirint-gen built from the same clone: every answer on tables of
# cases, the data sets, the arrays, and a data set on a Dask LocalCluster of
# 3 worker processes; and the README's Python examples, as doctests.
set -euo pipefail
. "$(dirname "$0")/usage.sh"
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "check-python: testing the commit $commit; the changes not committed are not in it"
fi
git clone -q --no-checkout . "$tmp/clone"
git -C "$tmp/clone" checkout -q "$commit"

echo "---- pip install into a fresh venv"
/usr/bin/python3 -m venv --system-site-packages "$tmp/venv"
(cd "$tmp/clone" && "$tmp/venv/bin/pip" install --no-build-isolation --no-index --quiet .)
"$tmp/venv/bin/python" -c 'import labirint; print("labirint", labirint.__version__, labirint.__file__)'

echo "---- the programs of the same clone"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$tmp/clone" -B "$tmp/programs" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF -DLABIRINT_WEB_PAGE=OFF >/dev/null
cmake --build "$tmp/programs" --target labirint labirint-view labirint-gen >/dev/null
mkdir "$tmp/bin"
ln -s "$tmp/programs/labirint" "$tmp/programs/view/labirint-view" \
    "$tmp/programs/gen/labirint-gen" "$tmp/bin/"

echo "---- pytest"
# Run from an empty folder, so that only the installed module can be imported.
mkdir "$tmp/run"
cd "$tmp/run"
LABIRINT_PROGRAMS="$tmp/bin" "$tmp/venv/bin/python" -m pytest -p no:cacheprovider \
    --doctest-glob=README.md "$tmp/clone/python/tests" "$tmp/clone/README.md"
