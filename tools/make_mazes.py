#!/usr/bin/env python3
"""Writes the worst-case mazes that the benchmarks run on.

usage: make_mazes.py DIR

The open rooms, the other worst case, come from cmake/open_room.cmake.

  perfect_127.txt   a 127 by 127 perfect maze (one path between any two
                    cells), start and finish at the two ends of its longest
                    path
  serpentine_128.txt one corridor folded across a 128 by 128 grid
  comb_128.txt      a corridor along the bottom with a dead-end tooth up
                    from every other cell: the search climbs into each tooth
                    (up comes before right) and walls it off on the way back,
                    the most backtracking a 128 by 128 grid allows
"""
import collections
import os
import random
import sys


def write(folder, name, rows):
    with open(os.path.join(folder, name), "w", newline="\n") as f:
        f.write("".join("".join(row) + "\n" for row in rows))


def grid(size, fill="#"):
    return [[fill] * size for _ in range(size)]


def farthest(rows, start):
    """Breadth-first search over free cells: the farthest cell, and parents."""
    parent = {start: None}
    queue = collections.deque([start])
    last = start
    while queue:
        last = x, y = queue.popleft()
        for nx, ny in ((x - 1, y), (x, y - 1), (x + 1, y), (x, y + 1)):
            if rows[ny][nx] == " " and (nx, ny) not in parent:
                parent[(nx, ny)] = (x, y)
                queue.append((nx, ny))
    return last, parent


def perfect(n, seed=127):
    """Randomised depth-first carving on the odd cells of an n by n grid."""
    rng = random.Random(seed)
    rows = grid(n)
    cells = range(1, n - 1, 2)
    rows[1][1] = " "
    stack = [(1, 1)]
    while stack:
        x, y = stack[-1]
        options = [(x + dx, y + dy, dx, dy) for dx, dy in ((-2, 0), (0, -2), (2, 0), (0, 2))
                   if x + dx in cells and y + dy in cells and rows[y + dy][x + dx] == "#"]
        if not options:
            stack.pop()
            continue
        nx, ny, dx, dy = rng.choice(options)
        rows[y + dy // 2][x + dx // 2] = " "
        rows[ny][nx] = " "
        stack.append((nx, ny))
    a, _ = farthest(rows, (1, 1))
    b, _ = farthest(rows, a)
    rows[a[1]][a[0]] = ">"
    rows[b[1]][b[0]] = "<"
    return rows


def serpentine(n):
    rows = grid(n)
    last = n - 3  # the last corridor row
    for y in range(1, last + 1, 2):
        for x in range(1, n - 1):
            rows[y][x] = " "
        if y + 2 <= last:
            gap = n - 2 if (y // 2) % 2 == 0 else 1
            rows[y + 1][gap] = " "
    rows[1][1] = ">"
    end = n - 1 if (last // 2) % 2 == 0 else 0
    rows[last][end] = "<"
    return rows


def comb(n):
    rows = grid(n)
    spine = n - 2
    for x in range(1, n - 1):
        rows[spine][x] = " "
    for x in range(2, n - 1, 2):
        for y in range(1, spine):
            rows[y][x] = " "
    rows[spine][1] = ">"
    rows[spine][n - 1] = "<"
    return rows


def main():
    if sys.argv[1:] in (["-h"], ["--help"]):
        print(__doc__)
        return
    if len(sys.argv) != 2 or sys.argv[1].startswith("-"):
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write(folder, "perfect_127.txt", perfect(127))
    write(folder, "serpentine_128.txt", serpentine(128))
    write(folder, "comb_128.txt", comb(128))


if __name__ == "__main__":
    main()
