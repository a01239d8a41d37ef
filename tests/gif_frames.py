#!/usr/bin/python3
"""Decodes the GIF replays of labirint-view and carvings of labirint-gen with Pillow, frame by
frame.

usage: gif_frames.py LABIRINT-VIEW LABIRINT-GEN MAZES WORK

For each search on a table of mazes, at --pass-ms 7 (frames of at least 20 ms: three passes,
sometimes two), checks that the GIF loops for ever, that its delays add up to the replay's
time plus the 2 s hold on the last pass, that each frame's first pass is where that grouping
puts it, and that in sampled frames every cell's centre has the colour of what the replay's
text shows at the frame's last pass (--pass). For a carving, that the last frame is the
carving's PNG. Exits 1 when a frame differs.
"""
import os
import re
import subprocess
import sys

from PIL import Image, ImageSequence

PASS_MS = 7

# What a character of the replay's text may be drawn as: the shades' colours.
WALL, FREE, OTHER, START, FINISH = "#263238", "#ffffff", "#bdbdbd", "#20a674", "#f4014c"
TRAIL, DEAD, CURRENT, QUEUED, DONE, STOP = ("#df7513", "#8a819f", "#3493dc", "#9a7fd1",
                                            "#fff59d", "#3493dc")
ALLOWED = {"#": {WALL, DEAD}, " ": {FREE}, "*": {TRAIL}, "+": {QUEUED}, ":": {DONE},
           "@": {CURRENT, STOP}, "<": {FINISH}, ">": {START}}


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def cs(k):
    """The centisecond, rounded, at which pass k begins."""
    return (k * PASS_MS * 1000 + 5000) // 10000


def groups(last):
    """The frames' passes: (first, last) of each, as the writer groups them."""
    out, a = [], 0
    while True:
        b = a + 1
        while b <= last and cs(b) - cs(a) < 2:
            b += 1
        out.append((a, min(b, last + 1) - 1))
        if b > last:
            return out
        a = b


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    view, gen, mazes, work = sys.argv[1:]
    os.makedirs(work, exist_ok=True)
    env = dict(os.environ, LC_ALL="C.UTF-8", LANGUAGE="")

    def text(args):
        return subprocess.run(args, env=env, stdout=subprocess.PIPE, check=False).stdout.decode()

    carved = os.path.join(work, "carved.txt")
    subprocess.run([gen, "--seed", "9", "--size", "45x21", "--braid", "20", "-o", carved],
                   env=env, check=True)
    failed = 0
    for maze in (os.path.join(mazes, "worked_example.txt"), carved):
        for search in ("dfs", "bfs", "astar", "wall-follower"):
            name = f"{os.path.basename(maze)}:{search}"
            gif = os.path.join(work, f"{os.path.basename(maze)}.{search}.gif")
            svg = gif[:-4] + ".svg"
            base = [view, "--replay", maze, "--search", search]
            text([*base, "--pass-ms", str(PASS_MS), "--gif", gif, "--svg", svg])
            last_text = text(base)
            last = int(re.search(r"(?:Проход|Шаг) \d+ из (\d+)", last_text)[1])
            cell = int(re.search(r'width="(\d+)"', open(svg, encoding="utf-8").read(600))[1])
            view_box = re.search(r'viewBox="(-?\d+) (-?\d+) (\d+) ',
                                 open(svg, encoding="utf-8").read(600))
            cell = cell // int(view_box[3])
            left, top = -int(view_box[1]) * cell, -int(view_box[2]) * cell
            im = Image.open(gif)
            if im.info.get("loop") != 0:
                print(f"{name}: does not loop for ever: {im.info.get('loop')}")
                failed += 1
            frames = [(f.info["duration"], f.convert("RGB")) for f in ImageSequence.Iterator(im)]
            want = groups(last)
            if len(frames) != len(want):
                print(f"{name}: {len(frames)} frames, want {len(want)}")
                failed += 1
                continue
            total = sum(d for d, _ in frames)
            if total != cs(last) * 10 + 2000:
                print(f"{name}: delays add up to {total} ms, want {cs(last) * 10 + 2000}")
                failed += 1
            step = max(1, len(frames) // 10)
            sampled = sorted(set(range(0, len(frames), step)) | {len(frames) - 1})
            wrong = 0
            for i in sampled:
                first, shown = want[i]
                rows = text([*base, "--pass", str(shown)]).split("\n")
                grid = rows[:len(rows)]
                picture = frames[i][1]
                # A large mark (a maze wider than 40) reaches past its cell.
                reach = -(-30 // cell) if max(len(r) for r in grid[:3]) > 40 else 0
                ends = [(x, y) for y, row in enumerate(open(maze, encoding="latin-1"))
                        for x, c in enumerate(row) if c in "<>"]
                for y, row in enumerate(grid):
                    if not row or row.startswith(("Проход", "Шаг", "Обход")) or " из " in row:
                        break
                    for x, c in enumerate(row):
                        near = any(abs(x - ex) <= reach and abs(y - ey) <= reach
                                   for ex, ey in ends)
                        if c in "<>" or near or (shown == last and c in "*@"):
                            continue  # under a mark, or the route's line at the end
                        at = (left + x * cell + cell // 2, top + y * cell + cell // 2)
                        got = picture.getpixel(at)
                        if got not in {rgb(a) for a in ALLOWED.get(c, {OTHER})}:
                            wrong += 1
                            if wrong <= 3:
                                print(f"{name}: frame {i} (passes {first}-{shown}) cell "
                                      f"{y},{x} {c!r}: {got}")
            print(f"{name}: {len(frames)} frames, {total} ms, {len(sampled)} sampled, "
                  f"{wrong} cells differ")
            failed += wrong
    # A carving's last frame is the finished maze, as its PNG draws it.
    gif, png = os.path.join(work, "carving.gif"), os.path.join(work, "carving.png")
    subprocess.run([gen, "--seed", "9", "--size", "45x21", "-o", os.path.join(work, "c.txt"),
                    "--gif", gif, "--png", png], env=env, check=True)
    im = Image.open(gif)
    for frame in ImageSequence.Iterator(im):
        pass
    if list(frame.convert("RGB").getdata()) != list(Image.open(png).convert("RGB").getdata()):
        print("carving: the GIF's last frame is not its PNG")
        failed += 1
    else:
        print("carving: the last frame is the PNG")
    sys.exit(1 if failed else 0)


main()
