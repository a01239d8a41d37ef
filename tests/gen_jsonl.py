#!/usr/bin/env python3
"""Checks labirint-gen's data sets (--count N --jsonl FILE) against the rest.

usage: gen_jsonl.py GEN VIEW

For a run of each algorithm: every line is one JSON object with the keys of
the line's table but solution, in its order, the seeds one after another as
strings of digits; on a sample of lines, the command its own keys make
(--seed, --algorithm, --size, --braid, --ends) writes its maze with -o, its
start and finish are the maze's, its path runs from the start to the finish
through free cells a step at a time, --solution's lines backwards and the stop
between them, and its figures are what `VIEW --stats --json` prints for that
maze. --fields keeps the keys asked for and the seed and format, and solution
is --solution's lines. A run cut into shards by seed range, the shards run at
once as xargs -P would, gives one run's bytes once concatenated; and --jobs
does not change a byte. Exits 1 when a check fails.
"""
import json
import os
import subprocess
import sys
import tempfile

from checks import check, failures
from lists import ALGORITHMS, DATA_SET_SEARCHES, ENDS, FIELDS


def run(*args, cwd):
    return subprocess.run(list(args), cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          check=True).stdout


def remade(gen, line, work):
    """The maze and the solution that the line's own keys make, as -o and --solution write."""
    width, height = line["size"]
    run(gen, "--seed", line["seed"], "--algorithm", line["algorithm"],
        "--size", f"{width}x{height}", "--braid", str(line["braid"]), "--ends", line["ends"],
        "-o", "maze.txt", "--solution", "route.txt", cwd=work)
    maze = open(os.path.join(work, "maze.txt"), "rb").read().decode()
    route = open(os.path.join(work, "route.txt"), "rb").read().decode()
    return maze, [[int(n) for n in row.split()] for row in route.splitlines()]


def is_path(rows, path, start, finish):
    """Whether path runs from start to finish, a step at a time, through free cells."""
    steps = all(abs(a[0] - b[0]) + abs(a[1] - b[1]) == 1 for a, b in zip(path, path[1:]))
    free = all(rows[r][c] == " " for r, c in path[1:-1])
    return path[0] == start and path[-1] == finish and steps and free


def check_line(gen, view, version, line, work):
    seed, name = line["seed"], f"{line['algorithm']} seed {line['seed']}"
    maze, solution = remade(gen, line, work)
    rows = maze.split("\n")[:-1]
    figures = json.loads(run(view, "--stats", "--json", "maze.txt", cwd=work))
    check(f"{name}: format 2 and the version", line["format"] == 2 and line["version"] == version)
    check(f"{name}: its own keys make its maze, -o's bytes",
          "".join(row + "\n" for row in line["maze"]) == maze)
    check(f"{name}: size is the maze's", line["size"] == [len(rows[0]), len(rows)])
    check(f"{name}: start and finish are the maze's",
          rows[line["start"][0]][line["start"][1]] == ">" and
          rows[line["finish"][0]][line["finish"][1]] == "<")
    path = line["path"]
    check(f"{name}: the path runs from the start to the finish",
          is_path(rows, path, line["start"], line["finish"]), path)
    check(f"{name}: the path is --solution's lines backwards between the start and the stop",
          path[1:-2] == solution[::-1] and len(path) == len(solution) + 3, (path, solution))
    # A line measures the searches it always has; --stats --json measures every one.
    measured = dict(figures, searches={k: v for k, v in figures["searches"].items()
                                       if k in DATA_SET_SEARCHES})
    check(f"{name}: figures are --stats --json's, of the searches a data set measures",
          line["figures"] == measured and list(line["figures"]["searches"]) == DATA_SET_SEARCHES,
          f"{line['figures']}\n{figures}")
    check(f"{name}: the path is a shortest one", len(path) == figures["shortest"] + 3)
    only = run(gen, "--count", "1", "--seed", seed, "--algorithm", line["algorithm"],
               "--size", "x".join(map(str, line["size"])), "--braid", str(line["braid"]),
               "--ends", line["ends"], "--fields", "solution,maze", "--jsonl", "-", cwd=work)
    chosen = json.loads(only)
    check(f"{name}: --fields solution,maze: those keys, the format and the seed",
          list(chosen) == ["format", "seed", "maze", "solution"] and chosen["seed"] == seed and
          chosen["maze"] == line["maze"] and chosen["solution"] == solution, only[:200])


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    gen, view = (os.path.abspath(a) for a in sys.argv[1:])
    version = run(gen, "--version", cwd=".").decode().split()[-1]
    keys = [f for f in FIELDS if f != "solution"]
    with tempfile.TemporaryDirectory() as work:
        for n, algorithm in enumerate(ALGORITHMS):
            options = ["--algorithm", algorithm, "--size", f"{13 + 2 * n}x{9 + n}",
                       "--braid", str(10 * (n % 3)), "--ends", ENDS[n % len(ENDS)]]
            first = 1000 * n + 7 if n > 0 else 18446744073709551615 - 29  # up to the last
            data = run(gen, "--count", "30", "--seed", str(first), *options, "--jsonl", "-",
                       cwd=work)
            lines = data.decode().split("\n")
            check(f"{algorithm}: 30 lines, each ending with LF",
                  len(lines) == 31 and lines[-1] == "", repr(data[-80:]))
            objects = [json.loads(line) for line in lines[:-1]]
            check(f"{algorithm}: the keys, and the seeds in order, as strings",
                  all(list(o) == keys and o["seed"] == str(first + i) and
                      o["algorithm"] == algorithm for i, o in enumerate(objects)),
                  list(objects[0]))
            for i in (0, 11, 29):
                check_line(gen, view, version, objects[i], work)

        # Shards by seed range, run at once, concatenated: one run's bytes.
        options = ["--algorithm", "wilson", "--size", "31x17", "--braid", "20"]
        whole = run(gen, "--count", "100", "--seed", "500", *options, "--jsonl", "-", cwd=work)
        shards = [(500 + 25 * k, f"shard{k}.jsonl") for k in range(4)]
        procs = [subprocess.Popen([gen, "--count", "25", "--seed", str(s), *options,
                                   "--jobs", "1", "--jsonl", name], cwd=work)
                 for s, name in shards]
        check("shards: each exits with 0", all(p.wait() == 0 for p in procs))
        joined = b"".join(open(os.path.join(work, name), "rb").read() for _, name in shards)
        check("shards: concatenated, the bytes of one run", joined == whole)
        for jobs in ("1", "2", "7"):
            again = run(gen, "--count", "100", "--seed", "500", *options, "--jobs", jobs,
                        "--jsonl", "-", cwd=work)
            check(f"--jobs {jobs}: the same bytes", again == whole)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
