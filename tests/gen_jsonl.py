#!/usr/bin/env python3
"""Checks labirint-gen's data sets (--count N --jsonl FILE) against the rest.

usage: gen_jsonl.py GEN VIEW

For a run of each algorithm: every line is one JSON object with seed,
algorithm, size, maze, solution and figures, the seeds one after another;
on a sample of lines, maze is the bytes `GEN -o` writes for that seed,
solution the lines of `--solution`, and figures what `VIEW --stats --json`
prints for that maze. A run cut into shards by seed range, the shards run
at once as xargs -P would, gives one run's bytes once concatenated; and
--jobs does not change a byte. Exits 1 when a check fails.
"""
import json
import os
import subprocess
import sys
import tempfile

from checks import check, failures
from lists import ALGORITHMS, ENDS


def run(*args, cwd):
    return subprocess.run(list(args), cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          check=True).stdout


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    gen, view = (os.path.abspath(a) for a in sys.argv[1:])
    with tempfile.TemporaryDirectory() as work:
        for n, algorithm in enumerate(ALGORITHMS):
            options = ["--algorithm", algorithm, "--size", f"{13 + 2 * n}x{9 + n}",
                       "--braid", str(10 * (n % 3)), "--ends", ENDS[n % len(ENDS)]]
            first = 1000 * n + 7
            data = run(gen, "--count", "30", "--seed", str(first), *options, "--jsonl", "-",
                       cwd=work)
            lines = data.decode().split("\n")
            check(f"{algorithm}: 30 lines, each ending with LF",
                  len(lines) == 31 and lines[-1] == "", repr(data[-80:]))
            objects = [json.loads(line) for line in lines[:-1]]
            check(f"{algorithm}: the keys and the seeds in order",
                  all(list(o) == ["seed", "algorithm", "size", "maze", "solution", "figures"]
                      and o["seed"] == first + i and o["algorithm"] == algorithm
                      for i, o in enumerate(objects)))
            for i in (0, 11, 29):
                o = objects[i]
                seed = str(o["seed"])
                run(gen, "--seed", seed, *options, "-o", "maze.txt", "--solution", "route.txt",
                    cwd=work)
                maze = open(os.path.join(work, "maze.txt"), "rb").read().decode()
                route = open(os.path.join(work, "route.txt"), "rb").read().decode()
                figures = json.loads(run(view, "--stats", "--json", "maze.txt", cwd=work))
                check(f"{algorithm} seed {seed}: maze is -o's bytes",
                      "".join(row + "\n" for row in o["maze"]) == maze)
                check(f"{algorithm} seed {seed}: size is the maze's",
                      o["size"] == [len(o["maze"][0]), len(o["maze"])])
                check(f"{algorithm} seed {seed}: solution is --solution's lines",
                      "".join(f"{r} {c}\n" for r, c in o["solution"]) == route)
                check(f"{algorithm} seed {seed}: figures are --stats --json's",
                      o["figures"] == figures, f"{o['figures']}\n{figures}")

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
