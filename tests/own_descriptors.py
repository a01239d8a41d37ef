#!/usr/bin/env python3
"""Every output named by one of the program's own descriptors is written through it.

    own_descriptors.py MAZES LABIRINT LABIRINT_GEN LABIRINT_VIEW

/dev/stdout, /dev/fd/1, /proc/self/fd/1, a link to one of them, and
/dev/fd/3 with a descriptor 3 handed down: each output of the three programs
goes through that descriptor, after what the file held when it was opened
for appending, and at its offset (which then moves on, for what the shell
writes next) when it was not. A descriptor open only for reading is refused
and its file kept; standard output's file by its own name is standard output
for labirint-view's SVG, and refused beside labirint-gen's maze. Linux only.
"""

import os
import shutil
import subprocess
import sys
import tempfile

OLD = b"line from before\n"
MSG_SAVE = "Ошибка сохранения файла. Выход из программы с кодом -2\n".encode()

# Each output: program, arguments with {out} for the name, and the other files it writes.
OUTPUTS = [
    ("route", "labirint", ["maze.txt", "{out}"]),
    ("svg", "labirint-view", ["maze.txt", "route.txt", "--svg", "{out}"]),
    ("maze", "labirint-gen", ["--seed", "1", "--size", "11x7", "-o", "{out}"]),
    ("solution", "labirint-gen", ["--seed", "1", "--size", "11x7", "-o", "m.txt", "--solution", "{out}"]),
    ("carving", "labirint-gen", ["--seed", "1", "--size", "11x7", "-o", "m.txt", "--svg", "{out}"]),
    ("data set", "labirint-gen", ["--seed", "1", "--size", "11x7", "--count", "40", "--jsonl", "{out}"]),
]

# Each name: how it is spelled, and the descriptor it names (3: handed down).
NAMES = [("/dev/stdout", 1), ("/dev/fd/1", 1), ("/proc/self/fd/1", 1), ("out.link", 1),
         ("/dev/fd/3", 3), ("/proc/self/fd/3", 3)]


class Run:
    """One run in a fresh folder holding the maze and its route."""

    def __init__(self, root, maze, route):
        self.dir = tempfile.mkdtemp(dir=root)
        for name, data in (("maze.txt", maze), ("route.txt", route)):
            with open(os.path.join(self.dir, name), "wb") as f:
                f.write(data)
        os.symlink("/dev/stdout", os.path.join(self.dir, "out.link"))

    def path(self, name):
        return os.path.join(self.dir, name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def left(self):
        """The files the run left besides those it was given and the logs."""
        return sorted(set(os.listdir(self.dir)) -
                      {"maze.txt", "route.txt", "out.link", "m.txt", "log", "out.txt"})


def as_fd(fd, number):
    """Move the descriptor fd to number (closing fd) and return number."""
    if fd != number:
        os.dup2(fd, number)
        os.close(fd)
    return number


def run(programs, program, args, cwd, stdout, fds=()):
    return subprocess.run([programs[program]] + args, cwd=cwd, stdout=stdout,
                          stderr=subprocess.PIPE, pass_fds=fds, timeout=60)


def expected(programs, root, maze, route, program, args):
    """What the output holds when written to a file of its own."""
    r = Run(root, maze, route)
    got = run(programs, program, [a.replace("{out}", "ref") for a in args], r.dir,
              subprocess.DEVNULL)
    assert got.returncode == 0, got.stderr
    return r.read("ref")


def through(programs, root, maze, route, output, name, fd, appending):
    """Run with the output named by name; the log the descriptor is open on must hold what
    it held, the output, and (not appending) what is written after it."""
    what, program, args = output
    want = expected(programs, root, maze, route, program, args)
    r = Run(root, maze, route)
    with open(r.path("log"), "wb") as f:
        f.write(OLD)
    log = os.open(r.path("log"), os.O_WRONLY | (os.O_APPEND if appending else 0))
    if not appending:
        os.write(log, b"head\n")  # the offset the program must write at
    fds = ()
    out = log
    if fd == 3:
        log = as_fd(log, 3)
        fds = (3,)
        out = open(r.path("out.txt"), "wb")
    try:
        got = run(programs, program, [a.replace("{out}", name) for a in args], r.dir, out, fds)
        if not appending:
            os.write(log, b"tail\n")
    finally:
        os.close(log)
        if fd == 3:
            out.close()
    head = OLD if appending else b"head\n"
    tail = b"" if appending else b"tail\n" + OLD[len(b"head\n") + len(want) + 5:]
    faults = []
    if got.returncode != 0:
        faults.append(f"status {got.returncode}: {got.stderr!r}")
    if r.read("log") != head + want + tail:
        faults.append(f"log holds {r.read('log')[:80]!r}..., not {(head + want + tail)[:80]!r}...")
    if r.left():
        faults.append(f"left behind: {r.left()}")
    mode = "appended" if appending else "at its offset"
    return report(f"{what} to {name}, {mode}", faults)


def read_only(programs, root, maze, route, output):
    """A descriptor open only for reading: refused, and its file keeps its bytes."""
    what, program, args = output
    r = Run(root, maze, route)
    with open(r.path("log"), "wb") as f:
        f.write(OLD)
    as_fd(os.open(r.path("log"), os.O_RDONLY), 3)
    try:
        got = run(programs, program, [a.replace("{out}", "/dev/fd/3") for a in args], r.dir,
                  subprocess.PIPE, (3,))
    finally:
        os.close(3)
    status = 254 if program == "labirint" else 2
    faults = []
    if got.returncode != status:
        faults.append(f"status {got.returncode}, expected {status}: {got.stderr!r}")
    if program == "labirint" and got.stdout != MSG_SAVE:
        faults.append(f"stdout {got.stdout!r}")
    if r.read("log") != OLD:
        faults.append(f"log holds {r.read('log')[:80]!r}")
    return report(f"{what} to a descriptor open for reading", faults)


def standard_file(programs, root, maze, route):
    """Standard output's own file by its name: the SVG in place of the text, after what the
    file held; beside the maze on standard output, another output there is refused."""
    ok = True
    svg = expected(programs, root, maze, route, "labirint-view",
                   ["maze.txt", "route.txt", "--svg", "{out}"])
    cases = [
        ("svg to standard output's file by its name", "labirint-view",
         ["maze.txt", "route.txt", "--svg", "log"], 0, OLD + svg),
        ("solution to standard output's file beside the maze", "labirint-gen",
         ["--seed", "1", "--solution", "log"], 2, OLD),
        ("carving to standard output's file beside -o -", "labirint-gen",
         ["--seed", "1", "-o", "-", "--svg", "./log"], 2, OLD),
    ]
    for name, program, args, status, want in cases:
        r = Run(root, maze, route)
        with open(r.path("log"), "wb") as f:
            f.write(OLD)
        with open(r.path("log"), "ab") as log:
            got = run(programs, program, args, r.dir, log)
        faults = []
        if got.returncode != status:
            faults.append(f"status {got.returncode}, expected {status}: {got.stderr!r}")
        if r.read("log") != want:
            faults.append(f"log holds {r.read('log')[:80]!r}...")
        ok = report(name, faults) and ok
    return ok


def report(name, faults):
    print(("FAIL " if faults else "ok   ") + name)
    for fault in faults:
        print("     " + fault)
    return not faults


def main():
    mazes, labirint, gen, view = sys.argv[1:5]
    programs = {"labirint": os.path.abspath(labirint), "labirint-gen": os.path.abspath(gen),
                "labirint-view": os.path.abspath(view)}
    with open(os.path.join(mazes, "worked_example.txt"), "rb") as f:
        maze = f.read()
    root = tempfile.mkdtemp(prefix="labirint-descriptors-")
    try:
        r = Run(root, maze, b"")
        subprocess.run([programs["labirint"], "maze.txt", "route.txt"], cwd=r.dir, check=True)
        route = r.read("route.txt")
        ok = True
        for output in OUTPUTS:
            for name, fd in NAMES:
                for appending in (True, False):
                    ok = through(programs, root, maze, route, output, name, fd, appending) and ok
            ok = read_only(programs, root, maze, route, output) and ok
        ok = standard_file(programs, root, maze, route) and ok
    finally:
        shutil.rmtree(root, ignore_errors=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
