#!/usr/bin/env python3
"""Drives labirint-gen's long runs in tmux: the progress line and Ctrl-C.

usage: gen_tmux.py GEN

On a terminal (a tmux pane) --best-of reports the seed it drew and draws a
progress line in place (done of total, mazes a second, the best so far,
the time left), cleared before the result line; with standard error sent
to a file there is only the result line. Ctrl-C stops --best-of with
status 130 after writing the best maze of the candidates done, and
--best-of DONE from the first seed makes that maze and line again; it
stops --count with the file holding whole lines only, those of a shorter
run; --count writing its lines to the terminal draws no progress over them.
In a narrow terminal the progress line leaves out parts to stay on one row. Exits 77 (skipped) without tmux, unless CI is set; 1 when a check
fails.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree for the imports below
from checks import check, failures  # noqa: E402
from tmux_panes import (capture, kill_server, need_tmux, new_session, tmux,  # noqa: E402
                        wait_for_match)


def joined_lines(session):
    """The pane's lines, wrapped rows joined."""
    return capture(session, joined=True)


def run_reporting_status(session, command, work, columns=200):
    """Runs command in work, in a shell that reports its status after it."""
    script = f"cd '{work}'; trap 'echo INT' INT; {command}; echo \"status $?\"; sleep 120"
    new_session(session, script, columns, 30)


PROGRESS = r"(\d+) из (\d+), \d+ в секунду, лучший \d+: зерно \d+, осталось \d+:\d\d"


def best_of(gen, work):
    """--best-of on a terminal: seed, progress, Ctrl-C, and the run made again."""
    args = "--best-of 10000 --size 128x128 --maximize shortest --jobs 2"
    run_reporting_status("best", f"'{gen}' {args} -o maze.txt", work)
    seed = wait_for_match("best", r"первое зерно (\d+); то же самое ещё раз: labirint-gen "
                          r"--algorithm backtracker --size 128x128 --seed \1 --braid 0 --ends far "
                          r"--best-of 10000 --maximize shortest$")
    check("best-of: the drawn seed reported at the start", seed is not None,
          "\n".join(joined_lines("best")))
    first = wait_for_match("best", PROGRESS)
    check("best-of: a progress line", first is not None, "\n".join(joined_lines("best")))
    time.sleep(0.6)
    later = wait_for_match("best", PROGRESS)
    check("best-of: the line drawn again in place, further on",
          later is not None and first is not None and int(later[1]) > int(first[1]) and
          sum(1 for line in joined_lines("best") if re.search(PROGRESS, line)) == 1,
          "\n".join(joined_lines("best")))
    tmux("send-keys", "-t", "best", "C-c")
    check("best-of: Ctrl-C, status 130", wait_for_match("best", r"^status 130$") is not None,
          "\n".join(joined_lines("best")))
    result = wait_for_match("best", r"лучший из (\d+) по shortest: (\d+), зерно (\d+); "
                              r"тот же лабиринт: labirint-gen (--algorithm backtracker "
                              r"--size 128x128 --seed \3 --braid 0 --ends far)$")
    lines = joined_lines("best")
    check("best-of: the result line of the candidates done, the progress line cleared",
          result is not None and 0 < int(result[1]) < 10000 and
          not any(re.search(r"в секунду", line) for line in lines), "\n".join(lines))
    if seed is None or result is None:
        return
    again = subprocess.run([gen, *args.split()[2:], "--best-of", result[1], "--seed", seed[1],
                            "-o", "again.txt"], cwd=work, stderr=subprocess.PIPE, check=False)
    check("best-of: --best-of DONE from the first seed says the same",
          again.returncode == 0 and again.stderr.decode().strip() == "labirint-gen: " + result[0],
          again.stderr.decode())
    check("best-of: ... and makes the same maze",
          open(os.path.join(work, "maze.txt"), "rb").read() ==
          open(os.path.join(work, "again.txt"), "rb").read())
    pasted = subprocess.run([gen, *result[4].split()], stdout=subprocess.PIPE, check=False)
    check("best-of: the command of the result line, pasted, makes the maze written",
          pasted.stdout == open(os.path.join(work, "maze.txt"), "rb").read())


def piped(gen, work):
    """Standard error not a terminal: the result line only, nothing on the pane."""
    run_reporting_status("piped", f"'{gen}' --best-of 400 --size 128x128 --jobs 2 -o piped.txt 2> err.txt",
          work)
    check("piped: status 0", wait_for_match("piped", r"^status 0$") is not None, "\n".join(joined_lines("piped")))
    err = open(os.path.join(work, "err.txt"), "rb").read().decode()
    check("piped: only the result line", re.fullmatch(
        r"labirint-gen: лучший из 400 по shortest: \d+, зерно (\d+); тот же лабиринт: labirint-gen "
        r"--algorithm backtracker --size 128x128 --seed \1 --braid 0 --ends far\n",
        err) is not None, repr(err))
    check("piped: nothing on the terminal",
          [line for line in joined_lines("piped") if line.strip()] == ["status 0"], "\n".join(joined_lines("piped")))


def count(gen, work):
    """--count stopped by Ctrl-C: whole lines, those of a shorter run."""
    args = ["--size", "64x64", "--algorithm", "prim", "--seed", "77"]
    run_reporting_status("count", f"'{gen}' --count 100000000 {' '.join(args)} --jsonl set.jsonl", work)
    check("count: a progress line",
          wait_for_match("count", r"\d+ из 100000000, \d+ в секунду, осталось [\d:]+") is not None,
          "\n".join(joined_lines("count")))
    time.sleep(0.5)
    tmux("send-keys", "-t", "count", "C-c")
    check("count: Ctrl-C, status 130", wait_for_match("count", r"^status 130$") is not None,
          "\n".join(joined_lines("count")))
    said = wait_for_match("count", r"прервано: записано (\d+) из 100000000; остальные: "
                             r"labirint-gen --algorithm prim --size 64x64 --seed (\d+) "
                             r"--braid 0 --ends far --count (\d+)")
    check("count: says what was written and what is left", said is not None and
          int(said[2]) == 77 + int(said[1]) and int(said[1]) + int(said[3]) == 100000000,
          "\n".join(joined_lines("count")))
    data = open(os.path.join(work, "set.jsonl"), "rb").read()
    done = data.count(b"\n")
    check("count: whole lines only, as many as it says",
          data.endswith(b"\n") and said is not None and done == int(said[1]) and done > 0)
    shorter = subprocess.run([gen, "--count", str(done), *args, "--jsonl", "-"], cwd=work,
                             stdout=subprocess.PIPE, check=False).stdout
    check("count: the lines of --count DONE", shorter == data)
    check("count: no part file left", sorted(n for n in os.listdir(work) if "part" in n) == [])


def count_to_terminal(gen, work, name="-"):
    """--count --jsonl - (or the terminal by a name) on the terminal: no progress line drawn
    over the lines."""
    # Only the mazes: lines short enough for a loaded machine's terminal to take
    # them in time, and still a run long enough for a progress line to be drawn.
    run_reporting_status("lines", f"'{gen}' --count 4000 --size 64x64 --fields maze --jsonl {name}",
                         work)
    drawn = False
    end = time.time() + 30
    while time.time() < end:
        lines = joined_lines("lines")
        drawn = drawn or any("в секунду" in line for line in lines)
        if any(line == "status 0" for line in lines):
            break
        time.sleep(0.05)
    # A progress line drawn and cleared over the lines would leave its blanks
    # before the shell's status line.
    check(f"count to the terminal ({name}): status 0 on a line of its own, after the lines",
          any(line == "status 0" for line in joined_lines("lines")), "\n".join(joined_lines("lines")[-3:]))
    check(f"count to the terminal ({name}): no progress line seen", not drawn)
    tmux("kill-session", "-t", "lines")


def narrow(gen, work):
    """In 60 columns the progress line is shorter and stays on one line, drawn in place."""
    # Seeds of four digits: the best so far fits, the rate does not.
    run_reporting_status("narrow", f"'{gen}' --best-of 10000 --seed 5 --size 128x128 --jobs 1 -o narrow.txt",
          work, 60)
    first = wait_for_match("narrow", r"^(\d+) из 10000, лучший \d+: зерно \d+, осталось \d+:\d\d *$")
    check("narrow: a shorter progress line", first is not None, "\n".join(joined_lines("narrow")))
    time.sleep(0.6)
    rows = capture("narrow")  # as shown: wrapped rows apart
    check("narrow: one row of progress, never wrapped",
          sum(1 for row in rows if "из 10000" in row) == 1 and
          not any(row.startswith("осталось") or row.startswith("зерно") for row in rows),
          "\n".join(rows))
    tmux("send-keys", "-t", "narrow", "C-c")
    check("narrow: Ctrl-C, status 130", wait_for_match("narrow", r"^status 130$") is not None,
          "\n".join(joined_lines("narrow")))
    rows = capture("narrow")
    check("narrow: the line and the terminal's ^C echo cleared before the result",
          not any("из 10000" in row or row.strip() in ("^C", "C") for row in rows), "\n".join(rows))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    gen = os.path.abspath(sys.argv[1])
    need_tmux()
    try:
        with tempfile.TemporaryDirectory() as work:
            best_of(gen, work)
            piped(gen, work)
            count(gen, work)
            count_to_terminal(gen, work)
            count_to_terminal(gen, work, "/dev/stdout")
            narrow(gen, work)
    finally:
        kill_server()
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
