#!/usr/bin/env python3
"""Checks that labirint-view --stats --json prints JSON that says what the text says.

usage: stats_json.py LABIRINT-VIEW MAZE...

For each maze that loads, runs the program with --stats and with --stats
--json, parses the JSON, checks that it has every documented key, and that
each figure equals the one the text shows. Exits 1 at the first difference.
"""
import json
import re
import subprocess
import sys

from lists import SEARCHES

KEYS = ["rows", "width", "start", "nodes", "free", "reachable", "unreachable", "dead_ends",
        "junctions", "loops", "shortest", "searches"]


def number(text):
    return None if text == "нет" else int(text)


# The lines on a maze's ends that the text adds where a maze has no start, no finish or more than
# one start: the JSON has the cells themselves, not these counts.
ENDS_NOTE = re.compile(r"(Старта|Финиша) «.» в лабиринте нет|Стартов «>» в лабиринте: ")


def from_text(text):
    """The figures that the text shows, keyed as in the JSON."""
    lines = [line for line in text.splitlines() if not ENDS_NOTE.match(line)]
    rows, width, y, x = map(int, re.match(r"Строк: (\d+), ширина: (\d+), старт: (\d+) (\d+)$",
                                          lines[0]).groups())
    free, reachable, unreachable = map(int, re.match(
        r"Свободных клеток: (\d+) \(достижимых (\d+), недостижимых (\d+)\)$", lines[1]).groups())
    nodes, dead_ends, junctions, loops = map(int, re.match(
        r"Узлов: (\d+) \(старт и свободные клетки\), тупиков: (\d+), развилок: (\d+), "
        r"циклов: (\d+)$", lines[2]).groups())
    shortest = number(re.match(r"Кратчайший маршрут: (\S+)$", lines[3]).group(1))
    searches = {}
    after = 5 + len(SEARCHES)  # the table's rows, then the solver's line and the wall's
    for line in lines[5:after]:
        name, route, explored, best = line.split()
        searches[name] = {"route": number(route), "explored": int(explored),
                          "shortest": best == "да"}
    walled = int(re.search(r"отгорожено тупиков (\d+)", lines[after]).group(1))
    searches["dfs"]["walled_off"] = walled
    searches["wall-follower"]["gave_up"] = "сдался" in lines[after + 1]
    return {"rows": rows, "width": width, "start": [y, x], "nodes": nodes, "free": free,
            "reachable": reachable, "unreachable": unreachable, "dead_ends": dead_ends,
            "junctions": junctions, "loops": loops, "shortest": shortest, "searches": searches}


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    program, mazes = sys.argv[1], sys.argv[2:]
    checked = 0
    for maze in mazes:
        text = subprocess.run([program, "--stats", maze], capture_output=True)
        if text.returncode == 2:
            continue  # the maze does not load
        got = json.loads(subprocess.run([program, "--stats", "--json", maze],
                                        capture_output=True, check=True).stdout)
        missing = [k for k in KEYS if k not in got] + \
            [s for s in SEARCHES if s not in got.get("searches", {})]
        want = from_text(text.stdout.decode("utf-8"))
        if missing or got != want:
            print(f"{maze}: JSON {got}\n  text {want}\n  missing {missing}")
            sys.exit(1)
        checked += 1
    print(f"{checked} mazes: the JSON says what the text says")
    sys.exit(0 if checked else 1)


if __name__ == "__main__":
    main()
