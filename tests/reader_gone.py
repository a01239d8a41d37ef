#!/usr/bin/env python3
"""A reader that goes away ends every output of labirint-view and labirint-gen quietly, 141.

    reader_gone.py MAZES LABIRINT_VIEW LABIRINT_GEN [-- PIPE_READER WRAPPER...]

Each output written to standard output (the maze, the solution, the
carving, a data set, --help, --version; the viewer's picture, --stats,
--stats --json, --replay, --svg -), single runs and --best-of's alike, with
its pipe closed before the program starts and, for the large ones, after
one byte is read: the status is 141 (SIGPIPE's, as a shell reports it) and
standard error holds only what the same run says when it is read whole.
With PIPE_READER and a WRAPPER (Wine), the Windows build runs through
pipe_reader.exe, whose Windows pipe says when its reader has gone (a Unix
pipe under Wine says nothing of it).
"""

import os
import subprocess
import sys
import tempfile

from checks import check, failures

ENV = dict(os.environ, LC_ALL="C.UTF-8", LANGUAGE="")
BIG = ["--size", "128x128", "--seed", "1"]

# What, program, arguments, and whether its output is larger than a pipe holds (64 KiB).
CASES = [
    ("the maze", "gen", ["--seed", "1", "-o", "-"], False),
    ("the carving", "gen", [*BIG, "-o", "x.txt", "--svg", "-"], True),
    ("the solution", "gen", [*BIG, "-o", "x.txt", "--solution", "-"], False),
    ("a data set", "gen", ["--seed", "1", "--count", "2000", "--jsonl", "-"], True),
    ("--help", "gen", ["--help"], False),
    ("--version", "gen", ["--version"], False),
    ("--best-of's maze", "gen", ["--best-of", "3", *BIG, "-o", "-"], False),
    ("--best-of's carving", "gen", ["--best-of", "3", *BIG, "-o", "x.txt", "--svg", "-"], True),
    ("--best-of's solution", "gen", ["--best-of", "3", *BIG, "-o", "x.txt", "--solution", "-"],
     False),
    ("the picture", "view", ["big.txt", "big_route.txt"], False),
    ("--stats", "view", ["--stats", "big.txt"], False),
    ("--stats --json", "view", ["--stats", "--json", "big.txt"], False),
    ("--replay", "view", ["--replay", "big.txt"], False),
    ("--svg -", "view", ["big.txt", "big_route.txt", "--svg", "-"], True),
    ("the viewer's --help", "view", ["--help"], False),
]


def run_linux(program, args, work, read):
    """Runs with standard output on a pipe whose reader reads read bytes (None: closed before
    the start), then goes: status and standard error."""
    r, w = os.pipe()
    if read is None:
        os.close(r)
    run = subprocess.Popen([program, *args], cwd=work, env=ENV, stdout=w,
                           stderr=subprocess.PIPE)
    os.close(w)
    if read is not None:
        os.read(r, read)
        os.close(r)
    err = run.communicate(timeout=120)[1]
    return run.returncode, err


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    mazes, view, gen = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    rest = sys.argv[4:]
    reader, wrapper = (rest[1], rest[2:]) if rest[:1] == ["--"] else (None, [])
    programs = {"view": view, "gen": gen}
    with tempfile.TemporaryDirectory() as work:
        maze = subprocess.run(wrapper + [gen, *BIG], env=ENV, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, check=True).stdout
        with open(os.path.join(work, "big.txt"), "wb") as f:
            f.write(maze)
        subprocess.run(wrapper + [gen, *BIG, "-o", "big.txt", "--solution", "big_route.txt"],
                       cwd=work, env=ENV, check=True, stderr=subprocess.DEVNULL)
        for what, program, args, big in CASES:
            path = programs[program]
            whole = subprocess.run(wrapper + [path, *args], cwd=work, env=ENV,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   timeout=120, check=False)
            for read in (None, 1) if big else (None,):
                when = "closed before the start" if read is None else "gone after 1 byte"
                if reader:
                    got = subprocess.run(wrapper + [reader, "-1" if read is None else str(read),
                                                    path, *args], cwd=work, env=ENV,
                                         stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                         timeout=120, check=False)
                    line = got.stdout.decode(errors="replace").strip()
                    status = int(line.split()[1].rstrip(",")) if line.startswith("status") \
                        else None
                    err = got.stderr
                else:
                    status, err = run_linux(path, args, work, read)
                    status = 128 - status if status < 0 else status  # a signal's end
                check(f"{program}: {what}, its reader {when}: 141 and not a word more",
                      status == 141 and err == whole.stderr, (status, err, whole.stderr))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
