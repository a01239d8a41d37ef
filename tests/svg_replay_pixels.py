#!/usr/bin/env python3
"""Opens an animated replay SVG of labirint-view in a real browser, stopped at
chosen passes, and checks every cell's pixel against the text of that pass.

usage: svg_replay_pixels.py PICTURES_H EXE MAZE SVG PASS_MS PNG_PREFIX [SEARCH] PASS...

For each PASS (a number, "hold": long after the last pass, or "again:K":
pass K in the second round of a --loop replay, after the pause of 2
seconds on the last frame), puts the SVG
inline in an HTML page whose script pauses its animations in the middle of
that pass, (PASS + 0.5) * PASS_MS, takes a screenshot with headless
Chromium (see svg_pixels.py), and checks each cell near its top-left corner
against what `EXE --replay MAZE --pass PASS` prints there, in the colours of
PICTURES_H's COLOUR_ constants: "@" the current cell, "*" the trail, "#" a wall,
or a dead end where the maze had none, ":" and "+" cells taken and queued
by the breadth-first search, the start, the finish, free cells and other
bytes. After the last pass the centre of each route cell must show the
route's line. A caption names the search, a legend its colours; the
counter under the maze must read as the status line
begins ("Проход k из n", "Шаг k из n"), and after the last pass the
result must show. Exits 77 (skipped) when there is no browser, unless CI is set;
1 when a pixel differs.
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lists import SEARCHES  # noqa: E402
from svg_pixels import (find_browser, open_page, picture_cells, read_png,  # noqa: E402
                        visible_lines)

PAUSE_MS = 2000  # a loop's pause on the last frame
LEGEND_LINE = "стена свободная клетка"  # the legend's first line, in a picture two entries wide


def colours(pictures_h):
    """The COLOUR_ constants of pictures.h, by name."""
    text = open(pictures_h, encoding="utf-8").read()
    found = dict(re.findall(r'COLOUR_(\w+) = "(#[0-9a-f]{6})"', text))
    return {name: tuple(int(value[i:i + 2], 16) for i in (1, 3, 5))
            for name, value in found.items()}


def frame(exe, maze, search, k):
    """The text rows of pass k (the status line dropped) and the status line."""
    argv = [exe, "--replay", maze, "--pass", str(k)] + (["--search", search] if search else [])
    out = subprocess.run(argv, stdout=subprocess.PIPE, check=False).stdout.decode("utf-8")
    lines = out.split("\n")[:-1]
    return lines[:-1], lines[-1]


def screenshot(browser, svg_text, seconds, png, width, height):
    """Renders svg_text inline in a page paused at seconds into png."""
    body = svg_text.split("?>", 1)[1] if svg_text.startswith("<?xml") else svg_text
    page = ("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
            "<body style=\"margin:0;overflow:hidden\">" + body +
            "<script>const svg = document.querySelector('svg');"
            f"function stop() {{ svg.pauseAnimations(); svg.setCurrentTime({seconds}); }}"
            "stop(); window.addEventListener('load', stop);</script></body></html>")
    open_page(browser, page, [f"--screenshot={png}", f"--window-size={width},{height}"])


def expected(glyph, first, is_start, col):
    """The colour a cell showing glyph (first at pass 0) must have."""
    if glyph == "@":
        return col["CURRENT"]
    if is_start:
        return col["START"]
    return {"*": col["TRAIL"], " ": col["FREE"], "<": col["FINISH"], ":": col["DONE"],
            "+": col["QUEUED"],
            "#": col["WALL"] if first == "#" else col["DEAD"]}.get(glyph, col["OTHER"])


def main():
    args = sys.argv[1:]
    if len(args) < 7:
        sys.exit(__doc__)
    pictures_h, exe, maze, svg, pass_ms, prefix = args[:6]
    rest = args[6:]
    search = rest.pop(0) if rest[0] in SEARCHES else None
    browser = find_browser()
    if browser is None:
        print("no chromium-headless-shell or chromium on PATH")
        sys.exit(1 if os.environ.get("CI") else 77)

    col = colours(pictures_h)
    svg_text = open(svg, encoding="utf-8").read()
    width, height, cell, left, top = picture_cells(svg_text)
    first, status = frame(exe, maze, search, 0)
    last = int(re.match(r"\d+", status.split(" из ", 1)[1])[0])
    start = [(y, row.index("@")) for y, row in enumerate(first) if "@" in row][0]

    failed = 0
    for name in rest:
        again = name.startswith("again:")
        k = last if name == "hold" else int(name.split(":")[-1])
        at = (last + 10) if name == "hold" else k + 0.5
        if again:
            at += last + 1 + PAUSE_MS / float(pass_ms)
        rows, status = frame(exe, maze, search, k)
        png = f"{prefix}_{name.replace(':', '_')}.png"
        screenshot(browser, svg_text, at * float(pass_ms) / 1000, png, width, height)
        got_width, got_height, pixels = read_png(png)
        if (got_width, got_height) != (width, height):
            sys.exit(f"screenshot is {got_width}x{got_height}, picture {width}x{height}")
        wrong = []
        for y, row in enumerate(rows):
            for x, glyph in enumerate(row):
                want = expected(glyph, first[y][x], (y, x) == start, col)
                got = pixels[top + y * cell + cell // 5][left + x * cell + cell // 5]
                if got != want:
                    wrong.append(f"cell {y} {x} '{glyph}': {'#%02x%02x%02x' % got}")
                on_route = glyph in "*@"
                if k == last and on_route and "найден" in status:
                    got = pixels[top + y * cell + cell // 2][left + x * cell + cell // 2]
                    if got != col["ROUTE"]:
                        wrong.append(f"cell {y} {x} centre: {'#%02x%02x%02x' % got}, not the route")
        shown = visible_lines(browser, svg_text, at * float(pass_ms) / 1000)
        counter = status.split(":", 1)[0].split(".", 1)[0]
        if counter not in shown:
            wrong.append(f"no counter {counter!r} in {shown}")
        if LEGEND_LINE not in shown or not shown[0].startswith(("Поиск", "Обход")):
            wrong.append(f"no caption naming the search, or no legend, in {shown}")
        if k == last and status.split(". ", 1)[-1] not in shown:
            wrong.append(f"no result {status.split('. ', 1)[-1]!r} in {shown}")
        print(f"pass {name} at {at * float(pass_ms):.0f} ms: {len(wrong)} cells differ"
              + "".join("\n  " + w for w in wrong))
        failed += len(wrong) > 0
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
