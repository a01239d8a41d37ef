#!/usr/bin/env python3
"""Share of dead ends in labirint-gen's mazes, per algorithm.

usage: dead_ends.py LABIRINT_GEN MAZES SIZE ALGORITHM...

Makes MAZES mazes of SIZE (WxH) with each ALGORITHM, seeds 0 to MAZES - 1,
and prints the share of their cells (odd column and row) that have exactly
one open side, the texture figure by which maze algorithms are compared.
"""
import subprocess
import sys


def dead_ends(rows):
    """Dead ends and cells of one maze, given as its lines."""
    dead = cells = 0
    for y in range(1, len(rows) - 1, 2):
        for x in range(1, len(rows[y]) - 1, 2):
            cells += 1
            sides = (rows[y][x - 1], rows[y - 1][x], rows[y][x + 1], rows[y + 1][x])
            dead += sum(c != "#" for c in sides) == 1
    return dead, cells


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    exe, mazes, size, algorithms = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
    print(f"{'algorithm':14} dead ends, {mazes} mazes of {size}")
    for algorithm in algorithms:
        dead = cells = 0
        for seed in range(mazes):
            text = subprocess.run([exe, "--algorithm", algorithm, "--size", size, "--seed",
                                   str(seed)], capture_output=True, text=True, check=True).stdout
            d, c = dead_ends(text.split("\n")[:-1])
            dead += d
            cells += c
        print(f"{algorithm:14} {100 * dead / cells:5.1f}%")


if __name__ == "__main__":
    main()
