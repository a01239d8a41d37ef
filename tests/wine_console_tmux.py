#!/usr/bin/env python3
"""The Windows programs' Russian texts on a console, in every code page.

usage: wine_console_tmux.py MAZE ROUTE LABIRINT VIEW GEN -- WINE...

For each of the code pages 866, 1251, 437 and 65001, runs `wine cmd /c
"chcp CP & ..."` in a detached tmux session (a server of its own) and reads
the pane back with capture-pane: the solver's load failure on standard
output, the viewer's picture and verdict on standard output and the
generator's error on standard error must show as the right Cyrillic, and
the viewer must refuse an SVG over the file cmd redirects its maze from. On a
console the programs write UTF-16, so the code page must not matter. Under
866 the generator's progress line, drawn in place, must read right too.
Exits 77 (skipped) without tmux, unless CI is set; 1 when a check fails.
"""
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

SOCKET = f"labirint-console-{os.getpid()}"
END = "END-OF-RUN"
EXPECTED = [
    "Ошибка загрузки файла. Выход из программы с кодом -1",
    "#>*#***#",
    "Маршрут верен: длина 13, кратчайший маршрут 13",
    "labirint-gen: размер должен быть ШxВ, каждое от 5 до 128: 4x10",
    "labirint-view: SVG не записан: maze.txt — это файл лабиринта",
]


def tmux(*args):
    return subprocess.run(["tmux", "-u", "-L", SOCKET, "-f", "/dev/null", *args], check=True,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE).stdout.decode()


def windows_path(path):
    """The name Wine gives a Linux path: its Z: drive is the root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def run(code_page, work, exes, wine):
    """Runs the three programs in cmd under one code page; returns the pane."""
    labirint, view, gen = (windows_path(exe) for exe in exes)
    line = (f"chcp {code_page} & {labirint} nosuch.txt & {view} maze.txt route.txt & "
            f"{gen} --size 4x10 & {view} - route.txt --svg maze.txt < maze.txt & echo {END}")
    script = f"cd {shlex.quote(work)} && {shlex.join(wine + ['cmd', '/c', line])}; sleep 120"
    session = f"cp{code_page}"
    tmux("new-session", "-d", "-s", session, "-x", "120", "-y", "40", "-e", "LC_ALL=C.UTF-8",
         "sh", "-c", script)
    text = ""
    end = time.time() + 90
    while time.time() < end:
        text = tmux("capture-pane", "-p", "-t", session)
        if END in text.replace(f"echo {END}", ""):
            break
        time.sleep(0.2)
    tmux("kill-session", "-t", session)
    return text


def progress(work, gen, wine):
    """Runs a long --best-of under code page 866; returns the pane once its progress shows."""
    line = f"chcp 866 & {windows_path(gen)} --best-of 10000 --seed 5 --size 128x128 --jobs 1 -o NUL"
    script = f"cd {shlex.quote(work)} && {shlex.join(wine + ['cmd', '/c', line])}; sleep 120"
    tmux("new-session", "-d", "-s", "progress", "-x", "120", "-y", "40", "-e", "LC_ALL=C.UTF-8",
         "sh", "-c", script)
    text = ""
    end = time.time() + 90
    while time.time() < end:
        text = tmux("capture-pane", "-p", "-t", "progress")
        if "осталось" in text:
            break
        time.sleep(0.2)
    tmux("kill-session", "-t", "progress")
    return text


def main():
    split = sys.argv.index("--")
    maze, route, *exes = sys.argv[1:split]
    wine = sys.argv[split + 1:]
    if shutil.which("tmux") is None:
        print("SKIPPED: no tmux")
        return 1 if os.environ.get("CI") else 77
    failures = 0
    work = tempfile.mkdtemp(prefix="labirint-console-")
    try:
        shutil.copy(maze, os.path.join(work, "maze.txt"))
        shutil.copy(route, os.path.join(work, "route.txt"))
        for code_page in (866, 1251, 437, 65001):
            text = run(code_page, work, exes, wine)
            missing = [want for want in EXPECTED if want not in text]
            if f"{code_page}" not in text or missing:
                failures += 1
                print(f"FAILED: code page {code_page}, missing {missing}; the pane:\n{text}")
            else:
                print(f"ok: code page {code_page}")
        text = progress(work, exes[2], wine)
        if not re.search(r"\d+ из 10000, \d+ в секунду, лучший \d+: зерно \d+, осталось", text):
            failures += 1
            print(f"FAILED: the progress line under code page 866; the pane:\n{text}")
        else:
            print("ok: the progress line under code page 866")
    finally:
        subprocess.run(["tmux", "-L", SOCKET, "kill-server"], stderr=subprocess.DEVNULL)
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
