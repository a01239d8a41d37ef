#!/usr/bin/env bash
# Checks how the project installs, as a user of each form would see it:
#   1. `cmake --install` of the release build under a fresh prefix gives the
#      platform's layout, file for file, the README's pictures beside it,
#      the Python module in the prefix's Python folder, where it imports;
#   2. the Debian packages build, labirint depending on nothing and
#      python3-labirint on python3 and python3-numpy, and lintian finds no
#      error or warning in either;
#   3. unpacked into a temporary root with dpkg-deb -x, its labirint solves
#      its example maze, its labirint-view checks the route, and man finds
#      every page there; its labirint-gen makes a maze and its solution;
#      its web page is there, under its Content-Security-Policy, and its
#      data set's lines validate against its schema; and the module of
#      python3-labirint, unpacked too, makes and solves the same under
#      Debian's python3.
set -euo pipefail
. "$(dirname "$0")/usage.sh"
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

echo "---- cmake --install under a prefix"
cmake --preset release >/dev/null
cmake --build --preset release
cmake --install build/release --prefix "$tmp/prefix" >/dev/null
(cd "$tmp/prefix" && find . -type f | LC_ALL=C sort) >"$tmp/tree"
cat "$tmp/tree"
# The module goes where the build chose for its prefix, and its file is named for the python3
# it is built for.
site=./$(sed -n 's/^LABIRINT_PYTHON_DIR:[A-Z]*=//p' build/release/CMakeCache.txt)/labirint
suffix=$(/usr/bin/python3 -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')
{ cat; printf '%s\n' "$site/__init__.py" "$site/__init__.pyi" "$site/_core$suffix" \
    "$site/distributed.py" "$site/distributed.pyi" "$site/py.typed"; } <<'TREE' |
./bin/labirint
./bin/labirint-gen
./bin/labirint-view
./share/doc/labirint/DEVELOPING.md
./share/doc/labirint/LICENSE
./share/doc/labirint/README.md
./share/doc/labirint/TERMINUS-FONT-LICENSE
./share/doc/labirint/examples/carving.gif
./share/doc/labirint/examples/carving.png
./share/doc/labirint/examples/carving.svg
./share/doc/labirint/examples/distance_map.svg
./share/doc/labirint/examples/maze.png
./share/doc/labirint/examples/maze.svg
./share/doc/labirint/examples/maze.txt
./share/doc/labirint/examples/replay.gif
./share/doc/labirint/examples/replay.svg
./share/doc/labirint/examples/replay_bfs.svg
./share/doc/labirint/examples/web.png
./share/labirint/dataset.schema.json
./share/labirint/labirint.html
./share/man/man1/labirint-gen.1.gz
./share/man/man1/labirint-view.1.gz
./share/man/man1/labirint.1.gz
TREE
    LC_ALL=C sort | diff -u - "$tmp/tree"
PYTHONPATH="$tmp/prefix/${site%/labirint}" /usr/bin/python3 -c \
    'import labirint, sys; assert labirint.__file__.startswith(sys.argv[1]); print("module:", labirint.__file__)' \
    "$tmp/prefix"
# Every file the installed README shows or links is where the link says.
docs=$tmp/prefix/share/doc/labirint
for file in $(grep -o '](\([^)#:]*\))' "$docs/README.md" | sed 's/^](//; s/)$//' | sort -u); do
    [ -f "$docs/$file" ] || { echo "the installed README links $file, not installed"; exit 1; }
    echo "README link: $file"
done

echo "---- Debian packages"
rm -f build/deb/*.deb
cmake --workflow --preset deb
deb=$(echo build/deb/labirint_*.deb)
pydeb=$(echo build/deb/python3-labirint_*.deb)
for package in "$deb" "$pydeb"; do
    dpkg-deb --info "$package"
    dpkg-deb --contents "$package"
done
[ -z "$(dpkg-deb -f "$deb" Depends)" ] || { echo "$deb depends on a package"; exit 1; }
depends=$(dpkg-deb -f "$pydeb" Depends)
for needed in "python3 (>= " python3-numpy; do
    [[ ", $depends," == *", $needed"* ]] || { echo "$pydeb does not depend on $needed"; exit 1; }
done
lintian --fail-on error,warning "$deb" "$pydeb"
echo "lintian: no errors, no warnings"

echo "---- the package, unpacked"
root=$tmp/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -x "$pydeb" "$root"
# The PNG writer's font carries its licence in the package's copyright.
grep -q '^License: OFL-1.1$' "$root/usr/share/doc/labirint/copyright" ||
    { echo "$deb: its copyright has no notice of Terminus Font's licence"; exit 1; }
examples=$root/usr/share/doc/labirint/examples
"$root/usr/bin/labirint" "$examples/maze.txt" "$tmp/route.txt"
cmp "$tmp/route.txt" tests/labirint/routes/worked_example.txt
"$root/usr/bin/labirint-view" "$examples/maze.txt" "$tmp/route.txt" >"$tmp/picture.txt"
cmp "$tmp/picture.txt" tests/view/out/worked_example.txt
cat "$tmp/picture.txt"
"$root/usr/bin/labirint-gen" --size 5x5 --seed 0 -o "$tmp/made.txt" --solution "$tmp/best.txt"
cmp "$tmp/made.txt" tests/gen/out/smallest.txt
cmp "$tmp/best.txt" tests/gen/routes/smallest.txt
grep -q "content=\"default-src 'none';" "$root/usr/share/labirint/labirint.html"
echo "web page: $root/usr/share/labirint/labirint.html"
# Its data set's lines validate against its schema (python3-jsonschema, for Debian's Python).
schema=$root/usr/share/labirint/dataset.schema.json
"$root/usr/bin/labirint-gen" --count 3 --size 9x9 --jsonl "$tmp/set.jsonl" 2>/dev/null
/usr/bin/python3 -c 'import json, sys, jsonschema
schema = json.load(open(sys.argv[1]))
for line in open(sys.argv[2]):
    jsonschema.validate(json.loads(line), schema, jsonschema.Draft202012Validator)' \
    "$schema" "$tmp/set.jsonl"
echo "data set's schema: $schema"
for page in labirint labirint-view labirint-gen; do
    found=$(man -M "$root/usr/share/man" -w "$page")
    [ "$found" = "$root/usr/share/man/man1/$page.1.gz" ] || {
        echo "man found $page at '$found'"
        exit 1
    }
    MANWIDTH=80 man -M "$root/usr/share/man" "$page" | grep -q "^EXIT STATUS"
    echo "man $page: $found"
done
PYTHONPATH="$root/usr/lib/python3/dist-packages" /usr/bin/python3 - "$root" "$examples/maze.txt" <<'PY'
import sys
import labirint
root, maze = sys.argv[1:]
assert labirint.__file__.startswith(root), labirint.__file__
assert labirint.generate(0, size=(5, 5)).text == open("tests/gen/out/smallest.txt").read()
status, route = labirint.solve(open(maze, "rb").read())
assert (status, route) == (0, open("tests/labirint/routes/worked_example.txt").read())
print("python3-labirint:", labirint.__file__, labirint.__version__)
PY
