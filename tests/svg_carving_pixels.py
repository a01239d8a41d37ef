#!/usr/bin/env python3
"""Opens labirint-gen's carving animations in a real browser and checks that
the last frame is the maze that -o writes.

usage: svg_carving_pixels.py GEN PICTURES_H WORK OPTIONS ALGORITHM...

For each ALGORITHM, runs `GEN --algorithm ALGORITHM OPTIONS -o maze --svg
svg` in WORK, pauses the SVG in headless Chromium (see svg_pixels.py) long
after its last step, and checks every cell of the screenshot, near its
top-left corner, against the maze's character there in the colours of
PICTURES_H's COLOUR_ constants ("#" wall, " " free, ">" start, "<" finish);
on a maze wider than 40 cells, except those within 5 cells of an end,
whose marks are drawn larger than a cell over them. And that the counter
reads "Шаг n из n".
Prints the SVG's size: at most 2 MiB. Exits 77 (skipped) when there is no
browser, unless CI is set; 1 when a cell, a line or the size is wrong.
"""
import os
import re
import shlex
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svg_pixels import find_browser, picture_cells, read_png, visible_lines  # noqa: E402
from svg_replay_pixels import colours, screenshot  # noqa: E402

MOST_BYTES = 2 * 1024 * 1024


def main():
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    gen, pictures_h, work, options = sys.argv[1:5]
    browser = find_browser()
    if browser is None:
        print("no chromium-headless-shell or chromium on PATH")
        sys.exit(1 if os.environ.get("CI") else 77)
    col = colours(pictures_h)
    want = {"#": col["WALL"], " ": col["FREE"], ">": col["START"], "<": col["FINISH"]}
    os.makedirs(work, exist_ok=True)
    failed = 0
    for algorithm in sys.argv[5:]:
        maze, svg = (os.path.join(work, f"{algorithm}.{kind}") for kind in ("txt", "svg"))
        subprocess.run([gen, "--algorithm", algorithm] + shlex.split(options) +
                       ["-o", maze, "--svg", svg], check=True)
        rows = open(maze, encoding="utf-8").read().split("\n")[:-1]
        text = open(svg, encoding="utf-8").read()
        width, height, cell, left, top = picture_cells(text)
        png = os.path.join(work, f"{algorithm}.png")
        screenshot(browser, text, 3600, png, width, height)
        _, _, pixels = read_png(png)
        wrong = []
        ends = [(y, x) for y, row in enumerate(rows) for x, c in enumerate(row) if c in "<>"]
        marked = len(rows[0]) > 40
        for y, row in enumerate(rows):
            for x, c in enumerate(row):
                if marked and any(abs(y - v) <= 5 and abs(x - u) <= 5 for v, u in ends):
                    continue
                got = pixels[top + y * cell + cell // 5][left + x * cell + cell // 5]
                if got != want[c]:
                    wrong.append(f"cell {y} {x} '{c}': {'#%02x%02x%02x' % got}")
        steps = re.search(r"шагов (\d+)</title>", text)[1]
        shown = visible_lines(browser, text, 3600)
        if f"Шаг {steps} из {steps}" not in shown:
            wrong.append(f"no counter 'Шаг {steps} из {steps}' in {shown}")
        if not shown[0].startswith("Построение лабиринта") or not any(
                line.startswith("стена") for line in shown):
            wrong.append(f"no caption or no key in {shown}")
        if len(text.encode("utf-8")) > MOST_BYTES:
            wrong.append(f"{len(text.encode('utf-8'))} bytes, more than 2 MiB")
        print(f"{algorithm}: {steps} steps, {len(text.encode('utf-8')) / 1048576:.2f} MiB, "
              f"{len(wrong)} wrong" + "".join("\n  " + w for w in wrong[:20]))
        failed += len(wrong) > 0
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
