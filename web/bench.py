#!/usr/bin/env python3
"""Measures the web page: its size, the time to its first picture, and
solve on the 128 by 128 open room in the page against the native solver.

usage: bench.py LABIRINT.html NATIVE_LABIRINT [RUNS]

The open room comes from cmake/open_room.cmake. In the page, solve is timed
by performance.now() around a batch of calls (the maze copied in, the search, the
route written and decoded); the native solver by the wall time of its whole
run, start-up and files included. Each figure is the median of RUNS runs
(default 101; in the page, of five batches of RUNS calls); both are measured on a one-cell maze too, the cost of a
call and of a run that does next to nothing. The first picture is measured on five fresh loads from
file://: milliseconds from the page's start to the first maze drawn.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

from test_page import Browser, Page, find_browser


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    html, solver = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 101
    here = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as work, tempfile.TemporaryDirectory() as profile:
        room = os.path.join(work, "open_room_128.txt")
        subprocess.run(["cmake", "-DSIZE=128", f"-DOUT={room}", "-P",
                        os.path.join(here, "..", "cmake", "open_room.cmake")], check=True)
        text = open(room).read()
        cell = os.path.join(work, "one_cell.txt")
        with open(cell, "w") as f:
            f.write("####\n#> <\n####\n")

        def native(maze):
            times = []
            for _ in range(runs):
                t = time.perf_counter()
                subprocess.run([solver, maze, os.path.join(work, "route.txt")], check=True)
                times.append((time.perf_counter() - t) * 1000)
            return statistics.median(times)
        native_cell = native(cell)
        native_room = native(room)

        browser = Browser(find_browser(), profile)
        try:
            page = Page(browser)
            page.size(1280, 800)
            url = "file://" + os.path.abspath(html)
            first = []
            for _ in range(5):
                page.go("about:blank")
                page.go(url)
                first.append(page.js("labirint.firstPicture"))
            def in_page(maze):
                # The page's clock ticks in 0.1 ms: each figure is a batch of runs calls, five times.
                return statistics.median(page.js(f"""(() => {{ const maze = {json.dumps(maze)};
                    const t = []; for (let k = 0; k < 5; k++) {{ const s = performance.now();
                    for (let i = 0; i < {runs}; i++) labirint.solve(maze);
                    t.push((performance.now() - s) / {runs}); }} return t; }})()"""))
            page_cell = in_page(open(cell).read())
            page_room = in_page(text)
            route = page.js(f"labirint.solve({json.dumps(text)}).route")
        finally:
            browser.close()
        same = route == open(os.path.join(work, "route.txt")).read()

    print(f"page: {os.path.getsize(html):,} bytes ({os.path.getsize(html) / 1048576:.2f} MiB)")
    print(f"time to first picture: median {statistics.median(first):.0f} ms of 5 loads "
          f"({', '.join(f'{t:.0f}' for t in first)})")
    print(f"solve, 128 by 128 open room, median of {runs}: page {page_room:.3f} ms a call, "
          f"native {native_room:.3f} ms a whole run; same route: {same}")
    print(f"  on a one-cell maze: page {page_cell:.3f} ms, native {native_cell:.3f} ms; "
          f"the difference: page {page_room - page_cell:.3f} ms, native {native_room - native_cell:.3f} ms")


if __name__ == "__main__":
    main()
