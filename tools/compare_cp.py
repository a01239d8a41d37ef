#!/usr/bin/env python3
"""Times labirint on a maze against cp of the route file it writes.

Whole processes, paired: each pair runs `labirint MAZE ROUTE` and
`cp ROUTE COPY` back to back, in alternating order, and the ratio of the two
wall times is taken. Prints the median of the ratios and of each time.

usage: compare_cp.py LABIRINT MAZE [PAIRS [LIMIT]]

With LIMIT, exits with 1 when the median ratio is above it.
"""
import os
import statistics
import sys
import tempfile
import time


def run(argv):
    """Wall time of one process, in seconds; fails on a non-zero status."""
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ)
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv} failed with status {status}")
    return elapsed


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    labirint = os.path.abspath(sys.argv[1])
    maze = os.path.abspath(sys.argv[2])
    pairs = int(sys.argv[3]) if len(sys.argv) > 3 else 300
    limit = float(sys.argv[4]) if len(sys.argv) > 4 else None
    cp = "/bin/cp"
    with tempfile.TemporaryDirectory() as tmp:
        route = os.path.join(tmp, "route.txt")
        copy = os.path.join(tmp, "copy.txt")
        solve = [labirint, maze, route]
        copy_route = [cp, route, copy]
        run(solve)  # warm the caches and make the route to copy
        run(copy_route)
        ours, theirs, ratios = [], [], []
        for i in range(pairs):
            if i % 2 == 0:
                a = run(solve)
                b = run(copy_route)
            else:
                b = run(copy_route)
                a = run(solve)
            ours.append(a)
            theirs.append(b)
            ratios.append(a / b)
        lines = sum(1 for _ in open(route))
    print(f"maze {os.path.basename(maze)}: route of {lines} lines, {pairs} pairs")
    print(f"labirint median {statistics.median(ours) * 1e3:.3f} ms, "
          f"cp median {statistics.median(theirs) * 1e3:.3f} ms")
    ratio = statistics.median(ratios)
    quartiles = statistics.quantiles(ratios, n=4)
    print(f"ratio labirint/cp: median {ratio:.3f} "
          f"(quartiles {quartiles[0]:.3f} .. {quartiles[2]:.3f})")
    if limit is not None and ratio > limit:
        print(f"ratio above the target of {limit}")
        sys.exit(1)


if __name__ == "__main__":
    main()
