#!/usr/bin/env python3
"""Windows: a file another program holds open, and a name Windows allows in no file.

    windows_files.py MAZES LABIRINT LABIRINT_VIEW LABIRINT_GEN HOLD_FILE WRAPPER...

Each case runs the Windows build under the WRAPPER (Wine): with a file held
open by hold_file.exe (sharing it with no one), or by cmd's own redirection
(labirint-gen -o a.txt 2> a.txt), labirint-view and labirint-gen say that
the file is in use by another program; with a name holding <>:"|?*, that
Windows allows no such name. The status is 2 and the file keeps its bytes.
The solver's message stays its own.
"""

import os
import shutil
import subprocess
import sys
import tempfile

from checks import check, failures

IN_USE = "файл занят другой программой".encode()
BAD_NAME = "такое имя файла в Windows недопустимо".encode()
MSG_SAVE = "Ошибка сохранения файла. Выход из программы с кодом -2".encode()

# What, the file held ("" for none), the program and its arguments, what its standard error
# must say.
CASES = [
    ("the maze held", "maze.txt", "view", ["maze.txt", "route.txt"], IN_USE),
    ("the route held", "route.txt", "view", ["maze.txt", "route.txt"], IN_USE),
    ("the SVG held", "p.svg", "view", ["maze.txt", "route.txt", "--svg", "p.svg"], IN_USE),
    ("--stats's maze held", "maze.txt", "view", ["--stats", "maze.txt"], IN_USE),
    ("the generator's maze held", "g.txt", "gen", ["--seed", "1", "-o", "g.txt"], IN_USE),
    ("the solution held", "s.txt", "gen", ["--seed", "1", "-o", "g.txt", "--solution", "s.txt"],
     IN_USE),
    ("a maze named a<b.txt", "", "view", ["a<b.txt", "route.txt"], BAD_NAME),
    ("an SVG named x|y.svg", "", "view", ["maze.txt", "route.txt", "--svg", "x|y.svg"], BAD_NAME),
    ("the generator's maze named a<b.txt", "", "gen", ["--seed", "1", "-o", "a<b.txt"], BAD_NAME),
    ("a data set named d?.jsonl", "", "gen", ["--seed", "1", "--count", "2", "--jsonl", "d?.jsonl"],
     BAD_NAME),
]


def main():
    if len(sys.argv) < 7:
        sys.exit(__doc__)
    mazes, labirint, view, gen, hold = (os.path.abspath(p) for p in sys.argv[1:6])
    wrapper = sys.argv[6:]
    programs = {"view": view, "gen": gen, "labirint": labirint}
    work = tempfile.mkdtemp(prefix="labirint-windows-files-")
    try:
        maze = open(os.path.join(mazes, "worked_example.txt"), "rb").read()
        for what, held, program, args, says in CASES:
            for name in os.listdir(work):
                os.remove(os.path.join(work, name))
            with open(os.path.join(work, "maze.txt"), "wb") as f:
                f.write(maze)
            subprocess.run(wrapper + [labirint, "maze.txt", "route.txt"], cwd=work,
                           capture_output=True, check=True, timeout=120)
            before = {n: open(os.path.join(work, n), "rb").read() for n in os.listdir(work)}
            command = wrapper + ([hold, held] if held else []) + [programs[program], *args]
            run = subprocess.run(command, cwd=work, capture_output=True, timeout=120, check=False)
            status = run.returncode
            if held:  # hold_file.exe prints the program's status
                line = run.stdout.decode(errors="replace").strip().split("\n")[-1]
                status = int(line.split()[1]) if line.startswith("status") else None
            kept = all(open(os.path.join(work, n), "rb").read() == b for n, b in before.items())
            check(f"{what}: status 2, the reason said, every file as it was",
                  status == 2 and says in run.stderr and kept, (status, run.stderr, run.stdout))
        # cmd's own redirection holds standard error's file while labirint-gen runs.
        line = "Z:" + gen.replace("/", "\\") + " --seed 1 -o a.txt 2> a.txt"
        run = subprocess.run(wrapper + ["cmd", "/c", line], cwd=work, capture_output=True,
                             timeout=120, check=False)
        err = open(os.path.join(work, "a.txt"), "rb").read()
        check("-o a.txt 2> a.txt through cmd: status 2, a.txt in use", run.returncode == 2 and
              IN_USE in err, (run.returncode, err))
        # The solver says what it always says.
        run = subprocess.run(wrapper + [hold, "r.txt", labirint, "maze.txt", "r.txt"], cwd=work,
                             capture_output=True, timeout=120, check=False)
        check("the solver's route held: its own message", run.stdout.startswith(MSG_SAVE) and
              IN_USE not in run.stdout + run.stderr, (run.stdout, run.stderr))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
