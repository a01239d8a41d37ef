#!/usr/bin/env python3
"""Files a user may not read or write: each program says so, and touches nothing.

    permissions.py MAZES LABIRINT_GEN LABIRINT_VIEW

Runs the programs as another user (nobody, through setpriv), whom a file's
permissions bind as they never bind root, on a maze and a route that user
may not read and into a folder and over a file that user may not write.
Each must fail with status 2 and name the reason after the file's name, and
every file must keep its bytes. Exits 77, skipped, when not run as root or
without setpriv.
"""

import os
import shutil
import subprocess
import sys
import tempfile

NOBODY = 65534
OLD = b"old bytes\n"


def main():
    mazes, gen, view = sys.argv[1:4]
    if os.geteuid() != 0 or not shutil.which("setpriv"):
        print("SKIPPED: needs root and setpriv to run as another user")
        return 77
    root = tempfile.mkdtemp(prefix="labirint-permissions-")
    try:
        os.chmod(root, 0o777)
        programs = {name: shutil.copy(path, root) for name, path in
                    (("labirint-gen", gen), ("labirint-view", view))}
        maze = os.path.join(root, "maze.txt")
        shutil.copy(os.path.join(mazes, "worked_example.txt"), maze)
        os.chmod(maze, 0o644)
        for name in ("hidden.txt", "hidden_route.txt", "kept.txt"):
            with open(os.path.join(root, name), "wb") as f:
                f.write(OLD)
        os.chmod(os.path.join(root, "hidden.txt"), 0o000)
        os.chmod(os.path.join(root, "hidden_route.txt"), 0o000)
        os.chmod(os.path.join(root, "kept.txt"), 0o444)
        os.mkdir(os.path.join(root, "closed"), 0o555)
        os.chmod(os.path.join(root, "closed"), 0o555)
        table = [
            ("labirint-view", ["--stats", "hidden.txt"],
             "labirint-view: лабиринт не загружен: hidden.txt — нет прав на чтение"),
            ("labirint-view", ["maze.txt", "hidden_route.txt"],
             "labirint-view: файл маршрута не прочитан: hidden_route.txt — нет прав на чтение"),
            ("labirint-gen", ["--seed", "1", "-o", "closed/maze.txt"],
             "labirint-gen: лабиринт не записан: closed/maze.txt — нет прав на запись"),
            ("labirint-gen", ["--seed", "1", "-o", "kept.txt"],
             "labirint-gen: лабиринт не записан: kept.txt — нет прав на запись"),
        ]
        before = {name: open(os.path.join(root, name), "rb").read()
                  for name in ("hidden.txt", "hidden_route.txt", "kept.txt", "maze.txt")}
        ok = True
        for program, args, want in table:
            got = subprocess.run(["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}",
                                  "--clear-groups", programs[program]] + args,
                                 cwd=root, capture_output=True, timeout=60)
            lines = got.stderr.decode(errors="replace").splitlines()
            faults = []
            if got.returncode != 2:
                faults.append(f"status {got.returncode}, expected 2")
            if want not in lines:
                faults.append(f"stderr {lines!r}, expected {want!r}")
            print(("FAIL " if faults else "ok   ") + " ".join([program] + args))
            for fault in faults:
                print("     " + fault)
            ok = ok and not faults
        for name, data in before.items():
            if open(os.path.join(root, name), "rb").read() != data:
                print(f"FAIL {name} changed")
                ok = False
        if os.listdir(os.path.join(root, "closed")):
            print("FAIL closed/ holds " + repr(os.listdir(os.path.join(root, "closed"))))
            ok = False
        return 0 if ok else 1
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
