#!/usr/bin/env python3
"""Times two commands against each other, as whole processes, in pairs.

usage: paired_times.py PAIRS LIMIT NAME_A NAME_B -- COMMAND_A... -- COMMAND_B...

Each pair runs COMMAND_A and COMMAND_B back to back, in alternating order,
and takes the ratio of the two wall times. Prints the median of the ratios
and of each time; exits with 1 when the median ratio A/B is above LIMIT.
Both commands must exit with status 0 (or 1, for a checker's "invalid").
"""
import os
import statistics
import sys
import time


def run(argv):
    """Wall time of one process, in seconds, its standard output thrown
    away; fails on a status above 1."""
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=[
        (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)])
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) not in (0, 1):
        sys.exit(f"{argv} failed with status {status}")
    return elapsed


def main():
    args = sys.argv[1:]
    if args[:1] in (["-h"], ["--help"]):
        print(__doc__)
        return
    if len(args) < 6 or args.count("--") != 2:
        sys.exit(__doc__)
    pairs, limit, name_a, name_b = int(args[0]), float(args[1]), args[2], args[3]
    split = args.index("--", 5)
    command_a, command_b = args[5:split], args[split + 1:]
    run(command_a)  # warm the caches
    run(command_b)
    times_a, times_b, ratios = [], [], []
    for i in range(pairs):
        if i % 2 == 0:
            a = run(command_a)
            b = run(command_b)
        else:
            b = run(command_b)
            a = run(command_a)
        times_a.append(a)
        times_b.append(b)
        ratios.append(a / b)
    print(f"{pairs} pairs: {name_a} median {statistics.median(times_a) * 1e3:.3f} ms, "
          f"{name_b} median {statistics.median(times_b) * 1e3:.3f} ms")
    ratio = statistics.median(ratios)
    quartiles = statistics.quantiles(ratios, n=4)
    print(f"ratio {name_a}/{name_b}: median {ratio:.3f} "
          f"(quartiles {quartiles[0]:.3f} .. {quartiles[2]:.3f}), target at most {limit}")
    if ratio > limit:
        print(f"ratio above the target of {limit}")
        sys.exit(1)


if __name__ == "__main__":
    main()
