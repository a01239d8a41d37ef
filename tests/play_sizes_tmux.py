#!/usr/bin/env python3
"""Drives labirint-view --play in tmux at many terminal sizes.

usage: play_sizes_tmux.py EXE MAZE BIG_MAZE

On MAZE: a resize down to two rows of the maze a line (and a line saying
where the search is), down to too small (said on the screen), and up again
redraws at once; at every width the status lines fit, no line reaches the
last column, the status line reads in one of its wordings, never cut
through a number, and the keys keep the most useful first (at 40 columns
pause, a step forward and quit). On BIG_MAZE (the 128 by 128 open room) in
80 by 24, in colour and under NO_COLOR: the current cell in view at the
first pass, after End, and after a resize, and the line under the status
naming its row and column and the rows and columns the window shows.
Uses play_tmux.py's checks of the player and tmux_panes.py. Exits 77 (skipped) without tmux,
unless CI is set; 1 when a check fails.
"""
import re
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree for the imports below
from play_tmux import (arguments, cells, check, failures, frame_shown, palette,  # noqa: E402
                       replay, run_reporting_modes)
from tmux_panes import capture, kill_server, tmux, wait_for_text  # noqa: E402

# The status line's shorter wordings, after the replay's own: the pass of how many, the count.
SHORT = (r"Проход +\d+ из \d+", r" *\d+/\d+")
# The keys' line at a width, the longest wording that fits.
KEYS = {40: "пробел пауза · n вперёд · q выход",
        80: "пробел пауза · n/→ вперёд · b/← назад · +/- скорость · Home/End · q выход"}
# The line saying where the search is and which rows and columns the window shows.
WHERE = r"клетка +(\d+) +(\d+) · строки (\d+)–(\d+) из 128, столбцы (\d+)–(\d+) из 128"


def resize(session, width, height):
    tmux("resize-window", "-t", session, "-x", str(width), "-y", str(height))
    time.sleep(0.4)


def fits(session, width, what):
    """Checks that no line of the pane reaches its last column."""
    lines = capture(session)
    check(f"{what}: nothing in the last column", all(len(line) < width for line in lines),
          "\n".join(lines))
    return lines


def shows(shown, colour, rows):
    """Whether any of the first rows of cells has colour in front or behind."""
    return any(colour in (c[1], c[2]) for row in shown[:rows] for c in row)


def resizes(exe, maze):
    run_reporting_modes("resize", f"'{exe}' --play '{maze}' --pass-ms 60000",
                        env="COLORTERM=truecolor")
    frame_shown("resize", exe, maze, 0, "80 by 24")
    resize("resize", 30, 7)
    lines = fits("resize", 30, "30 by 7")
    check("30 by 7: two rows a line, then the short status and where the search is",
          all("▀" in line for line in lines[:3]) and lines[3] == "Проход  0 из 16" and
          lines[4] == "клетка 1 1", "\n".join(lines))
    resize("resize", 20, 4)
    lines = fits("resize", 20, "20 by 4")
    check("20 by 4: too small, said on the screen", lines[0] == "Мало: нужно 9 на 6" and
          not any("Проход" in line for line in lines), "\n".join(lines))
    resize("resize", 80, 24)
    frame_shown("resize", exe, maze, 0, "80 by 24 again")
    tmux("send-keys", "-t", "resize", "q")


def widths(exe, maze):
    """The status line at widths from the narrowest that plays: whole wordings; the keys."""
    for width in (9, 12, 16, 30, 40, 52, 53, 80):
        session = f"width{width}"
        run_reporting_modes(session, f"'{exe}' --play '{maze}' --pass-ms 60000", width=width,
                            height=12)
        wait_for_text(session, "0")
        for key, k in (("n", 1), ("End", 16)):
            tmux("send-keys", "-t", session, key)
            time.sleep(0.3)
            lines = fits(session, width, f"{width} columns after {key}")
            own = " ".join(replay(exe, maze, k)[1].split(". ")[0].split())
            check(f"{width} columns after {key}: the status in one whole wording",
                  " ".join(lines[6].split()) == own or
                  any(re.fullmatch(w, lines[6]) for w in SHORT), repr(lines[6]))
            if width in KEYS:
                check(f"{width} columns: the keys", lines[8] == KEYS[width], repr(lines[8]))
        tmux("send-keys", "-t", session, "q")


def where_named(what, lines, shown, at, rows_a_line, current):
    """Checks the line under the status (lines[at]; shown, the pane's cells with colours): it
    names the window's rows and columns, as many as the maze's lines (rows_a_line rows each)
    and columns on the screen show, and the search's cell, which the screen shows there in
    the current colour, or as "@" without colours (current None)."""
    m = re.fullmatch(WHERE, lines[at])
    check(f"{what}: the line under the status says where the search is", m is not None,
          repr(lines[at]))
    if m is None:
        return
    row, column, y0, y1, x0, x1 = (int(g) for g in m.groups())
    maze_lines = at - 1  # the maze's, above the status
    check(f"{what}: the window's rows and columns, as many as the screen shows",
          y1 - y0 + 1 == maze_lines * rows_a_line and x1 - x0 + 1 == 79, lines[at])
    line, x = (row - y0) // rows_a_line, column - x0
    if current is None:
        check(f"{what}: @ where the line says", lines[line][x] == "@", "\n".join(lines))
    else:
        c = shown[line][x]
        colour = c[1] if (row - y0) % 2 == 0 else c[2]
        check(f"{what}: the current cell's colour where the line says", colour == current, repr(c))


def big(exe, room):
    """The 128 by 128 open room in 80 by 24: two rows a line through a
    window; the current cell in it at the first pass and after End, and
    named with the window's rows and columns under the status."""
    current = palette()["CURRENT"]
    run_reporting_modes("big", f"'{exe}' --play '{room}' --pass-ms 60000",
                        env="COLORTERM=truecolor")
    check("open room: plays in 80 by 24", wait_for_text("big", "Проход     0 из 15750") is not None)
    check("open room: the current cell in view at pass 0", shows(cells("big"), current, 20))
    where_named("open room at pass 0", capture("big"), cells("big"), 21, 2, current)
    tmux("send-keys", "-t", "big", "End")
    check("open room: End", wait_for_text("big", "Проход 15750 из 15750") is not None)
    lines = fits("big", 80, "open room after End")
    shown = cells("big")
    check("open room: the maze in blocks on 20 lines, the status below",
          all(row and row[0][2] is not None for row in shown[:20]) and
          "▀" in lines[19] and lines[20].startswith("Проход 15750"), "\n".join(lines))
    check("open room: the current cell in view after End", shows(shown, current, 20))
    where_named("open room after End", lines, shown, 21, 2, current)
    resize("big", 50, 15)
    fits("big", 50, "open room at 50 by 15")
    check("open room: the current cell in view after a resize", shows(cells("big"), current, 11))
    tmux("send-keys", "-t", "big", "q")

    run_reporting_modes("bigplain", f"'{exe}' --play '{room}' --pass-ms 60000", env="NO_COLOR=1")
    check("NO_COLOR open room: plays in 80 by 24", wait_for_text("bigplain", "Проход") is not None)
    for key in ("n", "End", "Home"):
        tmux("send-keys", "-t", "bigplain", key)
        time.sleep(0.3)
        lines = fits("bigplain", 80, f"NO_COLOR open room after {key}")
        check(f"NO_COLOR open room: @ in view after {key}",
              any("@" in line for line in lines[:20]), "\n".join(lines))
        where_named(f"NO_COLOR open room after {key}", lines, None, 21, 1, None)
    tmux("send-keys", "-t", "bigplain", "q")


def main():
    exe, maze, room = arguments(__doc__)
    try:
        resizes(exe, maze)
        widths(exe, maze)
        big(exe, room)
    finally:
        kill_server()
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
