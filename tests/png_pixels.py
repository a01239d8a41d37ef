#!/usr/bin/python3
"""Checks that each PNG picture shows the cells its SVG shows in a real browser.

usage: png_pixels.py LABIRINT-VIEW LABIRINT-GEN MAZES WORK

Makes a table of pictures, each as SVG and PNG from one command line (a
checked route, a bad one, the distance map, a replay of each search at its
end, a carving, a 128 by 128 maze with its large marks, a --cell of its
own), renders each SVG in headless Chromium at its own size with its
animations paused after their end, decodes the PNG with Pillow, and
compares the centre pixel of every cell that no mark of an end and no route
line lies over: they must be the same colour. Checks too that the PNG is as
large as the SVG says. Exits 77 (skipped) when there is no browser, unless
CI is set; 1 when a pixel differs.
"""
import math
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg_pixels  # noqa: E402

from PIL import Image  # noqa: E402

# Shows the SVG inline, its animations paused long after their end, then lets the screenshot
# be taken.
PAUSE = """
const svg = document.querySelector('svg');
svg.pauseAnimations();
svg.setCurrentTime(100000);
"""


def render(browser, svg_text, png, width, height):
    """Writes to png a screenshot of the SVG at its end, width by height pixels."""
    body = svg_text.split("?>", 1)[1]
    page = ("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>body{margin:0}"
            "</style></head><body>" + body + "<script>" + PAUSE + "</script></body></html>")
    svg_pixels.open_page(browser, page, [f"--screenshot={png}", f"--window-size={width},{height}"])


def skipped_cells(svg_text, maze_lines, cell):
    """The cells whose centre a mark or the route's line may cover."""
    skip = set()
    route = re.search(r'<polyline id="route" points="([^"]*)"', svg_text)
    if route:
        for point in route[1].split():
            x, y = point.split(",")
            skip.add((int(float(x)), int(float(y))))
    width = max(len(line) for line in maze_lines)
    # A large mark (a maze wider than 40) reaches about 17.5 pixels and its halo past its
    # cell's centre; a small one lies in its cell.
    reach = math.ceil(30 / cell) if width > 40 else 0
    for y, line in enumerate(maze_lines):
        for x, c in enumerate(line):
            if c in "<>":
                for dy in range(-reach, reach + 1):
                    for dx in range(-reach, reach + 1):
                        skip.add((x + dx, y + dy))
    return skip


def compare(browser, name, svg_path, png_path, maze_path, work):
    """Returns the number of cells whose centres differ between the two pictures."""
    svg_text = open(svg_path, encoding="utf-8").read()
    width, height, cell, left, top = svg_pixels.picture_cells(svg_text[:600])
    shot = os.path.join(work, name + ".browser.png")
    render(browser, svg_text, shot, width, height)
    browser_px = Image.open(shot).convert("RGB")
    ours = Image.open(png_path).convert("RGB")
    if ours.size != (width, height):
        print(f"{name}: PNG is {ours.size}, SVG {width}x{height}")
        return 1
    maze_lines = open(maze_path, encoding="latin-1").read().split("\n")
    maze_lines = [line.rstrip("\r") for line in maze_lines if line.rstrip("\r")]
    skip = skipped_cells(svg_text, maze_lines, cell)
    failed = compared = 0
    for y, line in enumerate(maze_lines):
        for x in range(len(line)):
            if (x, y) in skip:
                continue
            at = (left + x * cell + cell // 2, top + y * cell + cell // 2)
            compared += 1
            if browser_px.getpixel(at) != ours.getpixel(at):
                failed += 1
                if failed <= 5:
                    print(f"{name}: cell {y},{x} at {at}: browser {browser_px.getpixel(at)}, "
                          f"PNG {ours.getpixel(at)}")
    print(f"{name}: {compared} cells compared, {failed} differ")
    return failed


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    view, gen, mazes, work = sys.argv[1:]
    browser = svg_pixels.find_browser()
    if browser is None:
        print("no chromium-headless-shell or chromium on PATH")
        sys.exit(1 if os.environ.get("CI") else 77)
    os.makedirs(work, exist_ok=True)
    env = dict(os.environ, LC_ALL="C.UTF-8", LANGUAGE="")

    def run(args, **kw):
        subprocess.run(args, check=False, env=env, stdout=subprocess.DEVNULL, **kw)

    def out(name):
        return os.path.join(work, name)

    worked = os.path.join(mazes, "worked_example.txt")
    big = out("big.txt")
    run([gen, "--seed", "5", "--size", "128x128", "-o", big])
    carved = out("carved.txt")
    run([gen, "--seed", "3", "--size", "45x25", "--braid", "30", "-o", carved,
         "--svg", out("carving.svg"), "--png", out("carving.png")])
    route = out("route.txt")
    with open(route, "w", encoding="ascii") as f:
        f.write("2 3\n3 3\n4 3\n5 3\n5 4\n5 5\n4 5\n3 5\n2 5\n2 6\n2 7\n3 7\n4 7\n")
    bad = out("bad.txt")
    with open(bad, "w", encoding="ascii") as f:
        f.write("2 3\n3 3\n3 4\n")
    cases = [("route", worked, ["maze", route]), ("bad_route", worked, ["maze", bad]),
             ("cell_12", worked, ["maze", route, "--cell", "12"]),
             ("stats", worked, ["--stats", "maze"]), ("stats_big", big, ["--stats", "maze"]),
             ("big_cell_2", big, ["--stats", "maze", "--cell", "2"])]
    for search in ("dfs", "bfs", "astar", "wall-follower"):
        cases.append((f"replay_{search}", carved, ["--replay", "maze", "--search", search]))
    failed = 0
    for name, maze, args in cases:
        args = [maze if a == "maze" else a for a in args]
        run([view, *args, "--svg", out(name + ".svg"), "--png", out(name + ".png")])
        failed += compare(browser, name, out(name + ".svg"), out(name + ".png"), maze, work)
    failed += compare(browser, "carving", out("carving.svg"), out("carving.png"), carved, work)
    sys.exit(1 if failed else 0)


main()
