#!/usr/bin/python3
"""Mazes a second of the Python module's runs, in this process, against
labirint-gen's.

usage: python_bench.py GEN [COUNT]

At 64 by 64 and 128 by 128, on every core, the best of 3 rounds of each,
the four run one after another in each round:
  dataset   labirint.dataset(COUNT, ...), every line read as a dict;
  arrays    labirint.arrays(COUNT, ...), the mazes as NumPy arrays;
  program   GEN --count COUNT ... --jsonl /dev/null, the whole process;
  pipe      GEN --count COUNT ... --jsonl - read line by line into
            json.loads, as a script reads it without the module.
COUNT is 4000 at 64 by 64 and a quarter of it at 128 by 128 unless given
(then COUNT at both). Exits 1 when dataset is slower than the pipe, its
target, at either size. The module is the first labirint on sys.path
(PYTHONPATH=build/bench/python)."""

import json
import os
import subprocess
import sys
import time

import labirint

ROUNDS = 3


def timed(run):
    """Seconds run() takes."""
    begin = time.perf_counter()
    run()
    return time.perf_counter() - begin


def read_all(lines):
    for _ in lines:
        pass


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    gen = os.path.abspath(sys.argv[1])
    given = int(sys.argv[2]) if len(sys.argv) == 3 else None
    print(f"labirint {labirint.__version__} from {os.path.dirname(labirint.__file__)}, "
          f"{os.cpu_count()} cores")
    missed = False
    for side in (64, 128):
        count = given or (4000 if side == 64 else 1000)
        args = ["--count", str(count), "--seed", "1", "--size", f"{side}x{side}"]

        def pipe():
            with subprocess.Popen([gen, *args, "--jsonl", "-"], stdout=subprocess.PIPE) as p:
                for line in p.stdout:
                    json.loads(line)
            assert p.returncode == 0

        runs = {
            "dataset": lambda: read_all(labirint.dataset(count, 1, size=(side, side))),
            "arrays": lambda: labirint.arrays(count, 1, size=(side, side)),
            "program": lambda: subprocess.run([gen, *args, "--jsonl", "/dev/null"], check=True),
            "pipe": pipe,
        }
        times = {name: [] for name in runs}
        for _ in range(ROUNDS):
            for name, run in runs.items():
                times[name].append(timed(run))
        best = {name: min(seconds) for name, seconds in times.items()}
        rates = {name: count / seconds for name, seconds in best.items()}
        print(f"\n{side} by {side}, {count} mazes, best of {ROUNDS}:")
        for name, rate in rates.items():
            print(f"  {name:8} {rate:9.0f} mazes a second, {rate / rates['pipe']:.2f} times the pipe")
        if rates["dataset"] < rates["pipe"]:
            print(f"  dataset: slower than the pipe at {side} by {side}")
            missed = True
    sys.exit(1 if missed else 0)


if __name__ == "__main__":
    main()
