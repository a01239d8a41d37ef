#!/usr/bin/env python3
"""Drives labirint-view --play in tmux at many terminal sizes.

usage: play_sizes_tmux.py EXE MAZE BIG_MAZE

On MAZE: a resize down to two rows of the maze a line, down to too small
(said on the screen), and up again redraws at once; at every width the
status lines fit, no line reaches the last column, and the status line
reads in one of its wordings, never cut through a number. On BIG_MAZE (the
128 by 128 open room) in 80 by 24, in colour and under NO_COLOR: the
current cell in view at the first pass, after End, and after a resize.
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
    check("30 by 7: two rows a line, then the short status",
          all("▀" in line for line in lines[:3]) and lines[3] == "Проход  0 из 16",
          "\n".join(lines))
    resize("resize", 20, 4)
    lines = fits("resize", 20, "20 by 4")
    check("20 by 4: too small, said on the screen", lines[0] == "Мал: нужно 9 на 6." and
          not any("Проход" in line for line in lines), "\n".join(lines))
    resize("resize", 80, 24)
    frame_shown("resize", exe, maze, 0, "80 by 24 again")
    tmux("send-keys", "-t", "resize", "q")


def widths(exe, maze):
    """The status line at widths from the narrowest that plays: whole wordings."""
    for width in (9, 12, 16, 30, 52, 53, 80):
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
        tmux("send-keys", "-t", session, "q")


def big(exe, room):
    """The 128 by 128 open room in 80 by 24: two rows a line through a
    window; the current cell in it at the first pass and after End."""
    current = palette()["CURRENT"]
    run_reporting_modes("big", f"'{exe}' --play '{room}' --pass-ms 60000",
                        env="COLORTERM=truecolor")
    check("open room: plays in 80 by 24", wait_for_text("big", "Проход     0 из 15750") is not None)
    check("open room: the current cell in view at pass 0", shows(cells("big"), current, 21))
    tmux("send-keys", "-t", "big", "End")
    check("open room: End", wait_for_text("big", "Проход 15750 из 15750") is not None)
    lines = fits("big", 80, "open room after End")
    shown = cells("big")
    check("open room: the maze in blocks on 21 lines, the status below",
          all(row and row[0][2] is not None for row in shown[:21]) and
          "▀" in lines[20] and lines[21].startswith("Проход 15750"), "\n".join(lines))
    check("open room: the current cell in view after End", shows(cells("big"), current, 21))
    resize("big", 50, 15)
    fits("big", 50, "open room at 50 by 15")
    check("open room: the current cell in view after a resize", shows(cells("big"), current, 12))
    tmux("send-keys", "-t", "big", "q")

    run_reporting_modes("bigplain", f"'{exe}' --play '{room}' --pass-ms 60000", env="NO_COLOR=1")
    check("NO_COLOR open room: plays in 80 by 24", wait_for_text("bigplain", "Проход") is not None)
    for key in ("n", "End", "Home"):
        tmux("send-keys", "-t", "bigplain", key)
        time.sleep(0.3)
        lines = fits("bigplain", 80, f"NO_COLOR open room after {key}")
        check(f"NO_COLOR open room: @ in view after {key}",
              any("@" in line for line in lines[:21]), "\n".join(lines))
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
