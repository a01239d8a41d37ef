#!/usr/bin/env python3
"""Opens pictures of mazes wider than 40 cells, whose ends' marks are larger
than a cell, in a real browser and checks that every mark lies whole inside
the picture and above its text.

usage: svg_marks.py SOLVER VIEW GEN WORK

In WORK, makes mazes with GEN whose ends lie at the picture's edges and
corners, and of each the pictures a person looks at: the route picture
(VIEW with the route SOLVER writes), the distance map (VIEW --stats --svg),
the replay (VIEW --replay --svg, after its last pass) and the carving (GEN
--svg, after its last step). Takes two screenshots of each with headless
Chromium (see svg_pixels.py), with and without the large marks: the pixels
that differ are the marks'. Some must differ; none may lie on the
picture's outermost pixels (a mark cut by the edge) or below the top of
its first line of text. Exits 77 (skipped) when there is no browser,
unless CI is set; 1 when a mark is cut or lies on the text.
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svg_pixels import find_browser, page_answer, picture_cells, read_png  # noqa: E402
from svg_replay_pixels import screenshot  # noqa: E402

# The mazes: labirint-gen's options, the ends on the edges (corners: the start in the top-left
# cell, the finish an exit in the bottom wall) or wherever the longest path ends.
MAZES = [
    ("corners_61x31", "--size 61x31 --ends corners --seed 1"),
    ("division_41x21", "--algorithm division --size 41x21 --seed 5"),
    ("corners_128", "--size 128x128 --ends corners --seed 2"),
    ("far_41x5", "--size 41x5 --seed 3"),
    ("random_128x9", "--size 128x9 --ends random --seed 4"),
]

# A large mark is an outline with round joins; nothing else in a picture has them but the
# route line's group, which is not a path or a circle.
LARGE_MARK = re.compile(r'<(?:path|circle) [^>]*stroke-linejoin="round"[^>]*/>\n')

# The top of the picture's first line of text, in pixels.
TEXT_TOP = """
const svg = document.querySelector('svg');
svg.pauseAnimations();
svg.setCurrentTime(3600);
setTimeout(() => {
  const tops = [...svg.querySelectorAll('text')].map(t => t.getBoundingClientRect().top);
  const out = document.createElement('pre');
  out.id = 'text-top';
  out.textContent = String(Math.min(...tops) - svg.getBoundingClientRect().top);
  document.body.appendChild(out);
}, 100);
"""


def text_top(browser, svg_text, width, height):
    """The top of the first line of text of svg_text, shown at its own size, in pixels."""
    return float(page_answer(browser, svg_text, TEXT_TOP, "text-top",
                             [f"--window-size={width},{height}"]))


def pictures(solver, view, gen, work, name, options):
    """Makes the maze and its four pictures in work; returns the pictures' files."""
    maze, route = (os.path.join(work, f"{name}.{kind}") for kind in ("txt", "route"))
    out = {kind: os.path.join(work, f"{name}_{kind}.svg")
           for kind in ("route", "map", "replay", "carving")}
    subprocess.run([gen] + options.split() + ["-o", maze, "--svg", out["carving"]], check=True)
    subprocess.run([solver, maze, route], check=True)
    quiet = {"stdout": subprocess.DEVNULL, "check": True}
    subprocess.run([view, maze, route, "--svg", out["route"]], **quiet)
    subprocess.run([view, "--stats", maze, "--svg", out["map"]], **quiet)
    subprocess.run([view, "--replay", maze, "--svg", out["replay"]], **quiet)
    return out


def check_marks(browser, svg):
    """What is wrong with the large marks of the picture svg, as lines."""
    text = open(svg, encoding="utf-8").read()
    width, height, _, _, _ = picture_cells(text)
    shots = []
    for kind, shown in (("marks", text), ("none", LARGE_MARK.sub("", text))):
        png = svg[:-4] + f"_{kind}.png"
        screenshot(browser, shown, 3600, png, width, height)
        shots.append(read_png(png)[2])
    moved = [(x, y) for y in range(height) for x in range(width)
             if shots[0][y][x] != shots[1][y][x]]
    if not moved:
        return ["no mark drawn"]
    left, right = min(x for x, _ in moved), max(x for x, _ in moved)
    top, bottom = min(y for _, y in moved), max(y for _, y in moved)
    wrong = []
    if left == 0 or top == 0 or right == width - 1 or bottom == height - 1:
        wrong.append(f"a mark reaches the edge: pixels {left}-{right}, {top}-{bottom} "
                     f"of {width} by {height}")
    first_line = text_top(browser, text, width, height)
    if bottom >= first_line:
        wrong.append(f"a mark reaches pixel row {bottom}, the text begins at {first_line:.1f}")
    return wrong


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    solver, view, gen, work = sys.argv[1:]
    browser = find_browser()
    if browser is None:
        print("no chromium-headless-shell or chromium on PATH")
        sys.exit(1 if os.environ.get("CI") else 77)
    os.makedirs(work, exist_ok=True)
    failed = 0
    for name, options in MAZES:
        for kind, svg in pictures(solver, view, gen, work, name, options).items():
            wrong = check_marks(browser, svg)
            print(f"{name} {kind}: " + ("; ".join(wrong) if wrong else "every mark inside"))
            failed += len(wrong) > 0
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
