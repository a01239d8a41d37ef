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
866 the generator's progress line, drawn in place, must read right too. The
player, its maze from standard input, takes its keys from the console, and
Ctrl-C ends it with status 130, as on Linux. A name with control bytes
reaches the console quoted: the escape that would reset it shows as text.
Outside the console, a reader that goes away (| head -n 3) ends --count at
once and without a word, with 141 as on Linux.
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

sys.dont_write_bytecode = True  # no __pycache__ in the source tree for the import below
from tmux_panes import (capture, kill_server, need_tmux, new_session, tmux,  # noqa: E402
                        wait_for_text)

END = "END-OF-RUN"
EXPECTED = [
    "Ошибка загрузки файла. Выход из программы с кодом -1",
    "#>*#***#",
    "Маршрут верен: длина 13, кратчайший маршрут 13",
    "labirint-gen: размер должен быть ШxВ, каждое от 5 до 128: 4x10",
    "labirint-view: SVG не записан: maze.txt — это файл лабиринта",
]


def windows_path(path):
    """The name Wine gives a Linux path: its Z: drive is the root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def start_console(session, work, wine, line, width=120, height=40):
    """Runs the cmd command line under Wine in work, in a detached session of its own."""
    script = f"cd {shlex.quote(work)} && {shlex.join(wine + ['cmd', '/c', line])}; sleep 120"
    new_session(session, script, width, height, env=["LC_ALL=C.UTF-8"])


def console_text(session, work, wine, line, shown):
    """Runs the cmd command line under Wine in work; returns the pane's text once shown(text)
    holds, or after 90 s."""
    start_console(session, work, wine, line)
    text = ""
    end = time.time() + 90
    while time.time() < end:
        text = "\n".join(capture(session))
        if shown(text):
            break
        time.sleep(0.2)
    tmux("kill-session", "-t", session)
    return text


def run(code_page, work, exes, wine):
    """Runs the three programs in cmd under one code page; returns the pane."""
    labirint, view, gen = (windows_path(exe) for exe in exes)
    line = (f"chcp {code_page} & {labirint} nosuch.txt & {view} maze.txt route.txt & "
            f"{gen} --size 4x10 & {view} - route.txt --svg maze.txt < maze.txt & echo {END}")
    return console_text(f"cp{code_page}", work, wine, line,
                        lambda text: END in text.replace(f"echo {END}", ""))


def progress(work, gen, wine):
    """Runs a long --best-of under code page 866; returns the pane once its progress shows."""
    line = f"chcp 866 & {windows_path(gen)} --best-of 10000 --seed 5 --size 128x128 --jobs 1 -o NUL"
    return console_text("progress", work, wine, line, lambda text: "осталось" in text)


def player(work, view, wine):
    """Plays the maze read from standard input, its keys from the console (CONIN$): n and the
    arrows step, Esc quits with status 0. Under NO_COLOR: Wine's console shows some colour
    sequences as text. Returns the steps that failed, with the pane."""
    line = (f"set NO_COLOR=1& {windows_path(view)} --play - --pass-ms 60000 < maze.txt & "
            "echo status %errorlevel%")
    start_console("player", work, wine, line, 80, 24)
    failed = []
    for key, want, seconds in ((None, "Проход  0 из 16", 60), ("n", "Проход  1 из 16", 10),
                               ("Right", "Проход  2 из 16", 10), ("Left", "Проход  1 из 16", 10),
                               ("Escape", "status 0", 10)):
        if key is not None:
            tmux("send-keys", "-t", "player", key)
        if wait_for_text("player", want, seconds) is None:
            failed.append(f"{key or 'start'}: {want}\n" + "\n".join(capture("player")))
            break
    tmux("kill-session", "-t", "player")
    return failed


def direct(session, work, wine, command, width=80, height=24):
    """Runs the Windows program's command line (a list) under Wine straight from the shell,
    not through cmd, which Ctrl-C would end too; the shell then prints its status."""
    script = (f"trap 'echo INT' INT; cd {shlex.quote(work)} && echo MARK; "
              f"{shlex.join(wine + command)}; "
              "echo \"status $?\"; sleep 120")
    new_session(session, script, width, height, env=["LC_ALL=C.UTF-8"])


def player_ctrl_c(work, view, wine):
    """Ctrl-C in the player: the console given back, status 130. Returns what failed, or ""."""
    direct("ctrl_c", work, wine, [view, "--play", "maze.txt", "--pass-ms", "60000"])
    failed = ""
    if wait_for_text("ctrl_c", "Проход  0 из 16", 60) is None:
        failed = "the player did not start"
    else:
        tmux("send-keys", "-t", "ctrl_c", "C-c")
        if wait_for_text("ctrl_c", "status 130", 20) is None:
            failed = "no status 130 after Ctrl-C"
    text = "\n".join(capture("ctrl_c"))
    tmux("kill-session", "-t", "ctrl_c")
    return failed and f"{failed}; the pane:\n{text}"


def quoted_name(work, view, wine):
    """A maze named with ESC c, which resets a terminal: the message shows it quoted and the
    line before it stays. Returns what failed, or ""."""
    direct("quoted", work, wine, [view, "zz\x1bc.txt"])
    rows = wait_for_text("quoted", "status 2", 60)
    text = "\n".join(rows or capture("quoted"))
    tmux("kill-session", "-t", "quoted")
    if rows is None or "MARK" not in text or "'zz'$'\\033''c.txt'" not in text:
        return f"the name not quoted; the pane:\n{text}"
    return ""


def reader_gone(work, gen, wine):
    """--count into a pipe whose reader goes away. Returns what failed, or ""."""
    line = (f'{shlex.join(wine + [gen])} --count 1000000 --size 9x9 --seed 1 --jsonl - | head -n 3; '
            'echo "status ${PIPESTATUS[0]}" >&2')
    try:
        run = subprocess.run(["bash", "-c", line], cwd=work, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, timeout=120, check=False)
    except subprocess.TimeoutExpired:
        return "the run did not end"
    lines = run.stdout.count(b"\n")
    if lines != 3 or run.stderr != b"status 141\n":
        return f"lines {lines}, standard error {run.stderr!r}"
    return ""


def main():
    split = sys.argv.index("--")
    maze, route, *exes = sys.argv[1:split]
    wine = sys.argv[split + 1:]
    need_tmux()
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
        for what, failed in (("Ctrl-C in the player: status 130",
                              player_ctrl_c(work, exes[1], wine)),
                             ("a name with control bytes, quoted on the console",
                              quoted_name(work, exes[1], wine)),
                             ("a reader gone: --count ends quietly with 141",
                              reader_gone(work, exes[2], wine))):
            if failed:
                failures += 1
                print(f"FAILED: {what}: {failed}")
            else:
                print(f"ok: {what}")
        missed = player(work, exes[1], wine)
        if missed:
            failures += 1
            print(f"FAILED: the player on the console, at {missed[0]}")
        else:
            print("ok: the player on the console, its keys from CONIN$")
    finally:
        kill_server()
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
