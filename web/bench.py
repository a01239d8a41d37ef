#!/usr/bin/env python3
"""Measures the web page: its size, the time to its first picture, and
solve on the 128 by 128 open room in the page against the native solver.

usage: bench.py LABIRINT.html NATIVE_LABIRINT [RUNS]

The open room comes from cmake/open_room.cmake. In the page, solve is timed
by performance.now() around each call (the maze copied in, the search, the
route written and decoded); the native solver by the wall time of its whole
run, start-up and files included. Each figure is the median of RUNS runs
(default 101). The first picture is measured on five fresh loads from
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
        native = []
        for _ in range(runs):
            t = time.perf_counter()
            subprocess.run([solver, room, os.path.join(work, "route.txt")], check=True)
            native.append((time.perf_counter() - t) * 1000)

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
            page_times = page.js(f"""(() => {{ const maze = {json.dumps(text)}, t = [];
                for (let i = 0; i < {runs}; i++) {{ const s = performance.now();
                    labirint.solve(maze); t.push(performance.now() - s); }}
                return t; }})()""")
            route = page.js(f"labirint.solve({json.dumps(text)}).route")
        finally:
            browser.close()
        same = route == open(os.path.join(work, "route.txt")).read()

    print(f"page: {os.path.getsize(html):,} bytes ({os.path.getsize(html) / 1048576:.2f} MiB)")
    print(f"time to first picture: median {statistics.median(first):.0f} ms of 5 loads "
          f"({', '.join(f'{t:.0f}' for t in first)})")
    print(f"solve, 128 by 128 open room, median of {runs}: page {statistics.median(page_times):.2f} ms, "
          f"native whole run {statistics.median(native):.2f} ms; same route: {same}")


if __name__ == "__main__":
    main()
