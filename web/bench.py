#!/usr/bin/env python3
"""Measures the web page: its size, the time to its first picture, solve on
the 128 by 128 open room against the native solver, and check and stats on
generated 128 by 128 mazes against PathFinding.js in the same page.

usage: bench.py LABIRINT.html NATIVE_LABIRINT [RUNS] [--pathfinding DIR]

Then, in the page: a maze followed by 100 MiB of blank lines opened twice with
the file picker (the longest task meanwhile, the time, the module's memory),
and an edit of a 128 by 128 maze as the page makes it (a wall put, the
searches recorded again and drawn, the route checked again).

The open room comes from cmake/open_room.cmake. In the page, solve is timed
by performance.now() around a batch of calls (the maze copied in, the search, the
route written and decoded); the native solver by the wall time of its whole
run, start-up and files included. Each figure is the median of RUNS runs
(default 101; in the page, of five batches of RUNS calls); both are measured on a one-cell maze too, the cost of a
call and of a run that does next to nothing. The first picture is measured on five fresh loads from
file://: milliseconds from the page's start to the first maze drawn.

The peer is the npm package pathfinding (PathFinding.js), used for this
benchmark only: it is installed with npm into DIR when DIR does not hold it
yet (by default into a scratch folder, removed afterwards), and its sources
are put into the page over the DevTools protocol, as the page's policy lets
no added script run. On three mazes of labirint.generate (128 by 128, seeds
1 to 3) it measures, in rounds after warm-up rounds, a batch of calls of
each side in turn (the order swapped every round):
  check  labirint.check(maze, route), the solver's route, against the
         peer's breadth-first search: the text parsed, its grid built, the
         path found;
  stats  labirint.stats(maze) against the peer's breadth-first search and
         A* (no diagonals) on the same text, each on a grid of its own.
Prints the median time of a call of each and how many times as fast the
page is.
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

from test_page import Browser, Page, find_browser

PEER = "pathfinding@0.4.18"  # the npm package measured against
PEER_ROUNDS = 25             # rounds measured, after PEER_WARMUP
PEER_WARMUP = 5
PEER_BATCH = 20              # calls a batch: the page's clock ticks in 0.1 ms
PEER_SEEDS = (1, 2, 3)


def install_peer(folder):
    """Installs the peer into folder unless it is there; returns its package's folder."""
    package = os.path.join(folder, "node_modules", "pathfinding")
    if not os.path.exists(os.path.join(package, "package.json")):
        subprocess.run(["npm", "install", "--prefix", folder, "--no-save", "--no-audit",
                        "--no-fund", "--loglevel=error", PEER], check=True)
    return package


def bundle(modules_root, entry):
    """Returns one script that defines PF from the CommonJS modules that entry requires."""
    sources = {}
    pending = [entry]
    while pending:
        path = pending.pop()
        if path in sources:
            continue
        text = open(path, encoding="utf-8").read()
        resolved = {}
        for name in re.findall(r"require\('([^']+)'\)", text):
            if name.startswith("."):
                target = os.path.normpath(os.path.join(os.path.dirname(path), name))
            else:
                target = os.path.join(modules_root, name, "index")
            resolved[name] = target + ".js"
            pending.append(target + ".js")
        sources[path] = (text, resolved)
    parts = []
    for path, (text, resolved) in sources.items():
        parts.append(f"{json.dumps(path)}: [function (module, exports, require) {{\n{text}\n}}, "
                     f"{json.dumps(resolved)}]")
    return ("window.PF = (() => { const modules = {" + ",\n".join(parts) + "};\n"
            "const done = {};\n"
            "function load(path) { if (!done[path]) { const [f, names] = modules[path];\n"
            "  const module = { exports: {} }; done[path] = module;\n"
            "  f(module, module.exports, (name) => load(names[name])); }\n"
            "  return done[path].exports; }\n"
            f"return load({json.dumps(entry)}); }})(); true")


# The peer's side, as a user of PathFinding.js writes it for a maze text: "#" a wall, every
# other cell walkable, a path from ">" to "<".
PEER_SIDE = """
window.peerGrid = (text) => {
    const rows = text.split("\\n");
    if (rows[rows.length - 1] === "")
        rows.pop();
    let sx = 0, sy = 0, ex = 0, ey = 0;
    const matrix = rows.map((row, y) => Array.from(row, (c, x) => {
        if (c === ">") { sx = x; sy = y; }
        if (c === "<") { ex = x; ey = y; }
        return c === "#" ? 1 : 0;
    }));
    return { matrix, sx, sy, ex, ey };
};
window.peerBfs = (text) => {
    const g = peerGrid(text);
    return new PF.BreadthFirstFinder().findPath(g.sx, g.sy, g.ex, g.ey, new PF.Grid(g.matrix));
};
window.peerBoth = (text) => {
    const g = peerGrid(text);
    const bfs = new PF.BreadthFirstFinder().findPath(g.sx, g.sy, g.ex, g.ey, new PF.Grid(g.matrix));
    const astar = new PF.AStarFinder().findPath(g.sx, g.sy, g.ex, g.ey, new PF.Grid(g.matrix));
    return [bfs, astar];
};
true
"""

# Rounds of batches, each side in turn, the order swapped a round: per maze, the median ms a
# call of ours and of the peer's, warm-up rounds left out.
PEER_ROUND = """((ours, peer) => {
    const mazes = [SEEDS].map((seed) => labirint.generate({width: 128, height: 128, seed}));
    const routes = mazes.map((maze) => labirint.solve(maze).route);
    const batch = (f, i) => { const s = performance.now();
        for (let k = 0; k < BATCH; k++) f(i); return (performance.now() - s) / BATCH; };
    const times = mazes.map(() => ({ ours: [], peer: [] }));
    for (let r = 0; r < WARMUP + ROUNDS; r++)
        for (let i = 0; i < mazes.length; i++) {
            const sides = r % 2 ? [["peer", peer], ["ours", ours]] : [["ours", ours], ["peer", peer]];
            for (const [side, f] of sides) {
                const t = batch((j) => f(mazes[j], routes[j]), i);
                if (r >= WARMUP)
                    times[i][side].push(t);
            }
        }
    const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[s.length >> 1]; };
    return times.map((t) => [median(t.ours), median(t.peer)]);
})(OURS, THEIRS)"""


def compare(page, ours, theirs):
    """Returns per maze the median ms a call of ours and of the peer's."""
    script = (PEER_ROUND.replace("SEEDS", ", ".join(f'"{s}"' for s in PEER_SEEDS))
              .replace("BATCH", str(PEER_BATCH)).replace("WARMUP", str(PEER_WARMUP))
              .replace("ROUNDS", str(PEER_ROUNDS)).replace("OURS", ours).replace("THEIRS", theirs))
    return page.js(script)


def peer_figures(page, folder):
    """Puts the peer into the page and prints check's and stats' figures against it."""
    package = install_peer(folder)
    page.js(bundle(os.path.join(folder, "node_modules"),
                   os.path.join(package, "src", "PathFinding.js")))
    page.js(PEER_SIDE)
    # The same mazes solved by both: the peer's path has the start, the finish and the cell
    # beside it, our route's lines none of them.
    same = page.js(f"""[{", ".join(f'"{s}"' for s in PEER_SEEDS)}].map((seed) => {{
        const maze = labirint.generate({{width: 128, height: 128, seed}});
        return [labirint.stats(maze).shortest, peerBfs(maze).length - 3,
            peerBoth(maze)[1].length - 3]; }})""")
    print(f"shortest route's lines (ours, peer's bfs, peer's A*), seeds {PEER_SEEDS}: {same}")
    for name, ours, theirs, target in (
            ("check", "(maze, route) => labirint.check(maze, route)", "(maze) => peerBfs(maze)", 2),
            ("stats", "(maze) => labirint.stats(maze)", "(maze) => peerBoth(maze)", 1.5)):
        rows = compare(page, ours, theirs)
        print(f"{name}, 128 by 128, median ms a call of {PEER_ROUNDS} rounds of {PEER_BATCH}:")
        for seed, (us, them) in zip(PEER_SEEDS, rows):
            print(f"  seed {seed}: page {us:.3f} ms, PathFinding.js {them:.3f} ms: "
                  f"{them / us:.2f} times as fast (target {target})")


def big_file(page, work, maze_text):
    """Opens a maze followed by 100 MiB of blank lines twice, with the file picker: prints the
    longest task the page ran meanwhile, the time each open took, and the module's memory."""
    big = os.path.join(work, "big.txt")
    with open(big, "wb") as f:
        f.write(maze_text.encode())
        for _ in range(100):
            f.write(b"\n" * (1 << 20))
    page.js("""window.benchTasks = []; new PerformanceObserver((list) => { for (const e of
        list.getEntries()) benchTasks.push(e.duration); }).observe({type: "longtask"}); true""")
    root = page.b.send("DOM.getDocument")["root"]["nodeId"]
    node = page.b.send("DOM.querySelector", {"nodeId": root, "selector": "#file"})["nodeId"]
    took, memory = [], []
    for _ in range(2):
        page.js("window.benchBefore = labirint.maze(); document.getElementById('message').textContent = ''")
        t = time.perf_counter()
        page.b.send("DOM.setFileInputFiles", {"files": [big], "nodeId": node})
        while not page.js("document.getElementById('message').textContent === '' && "
                          "labirint.maze() === " + json.dumps(maze_text) + " && !!benchTasks"):
            time.sleep(0.01)
        took.append(time.perf_counter() - t)
        memory.append(page.js("core.memoryBytes()"))
        page.js("document.getElementById('generate').click()")
    tasks = page.js("benchTasks")
    print(f"a maze and 100 MiB of blank lines, opened twice: {took[0]:.2f} s and {took[1]:.2f} s; "
          f"the longest task {max(tasks, default=0):.0f} ms ({len(tasks)} over 50 ms); "
          f"the module's memory {memory[0] / 1048576:.1f} MiB, then {memory[1] / 1048576:.1f} MiB")


def edit_figures(page):
    """Times an edit of a 128 by 128 maze as the page makes it: the wall put, the shown searches
    recorded again and drawn, the solver's route checked again; one search and four."""
    page.js("""(() => { document.getElementById('width').value = 128;
        document.getElementById('height').value = 128; generate(); solve(); return true; })()""")
    for compare in (False, True):
        times = page.js(f"""(() => {{ document.getElementById('compare').checked = {json.dumps(compare)};
            research(); const t = [];
            for (let i = 0; i < 21; i++) {{ const s = performance.now(); core.wall(5, 5);
                checkRoute(null); record(state.played.pass, state.played.passUs, false);
                t.push(performance.now() - s); }}
            t.sort((a, b) => a - b); return [t[10], t[20]]; }})()""")
        print(f"an edit of a 128 by 128 maze, {'the four searches' if compare else 'one search'} "
              f"recorded and drawn again, the route checked: median {times[0]:.1f} ms, "
              f"at most {times[1]:.1f} ms")


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("html")
    parser.add_argument("solver")
    parser.add_argument("runs", nargs="?", type=int, default=101)
    parser.add_argument("--pathfinding", metavar="DIR")
    args = parser.parse_args()
    html, solver, runs = args.html, args.solver, args.runs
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
            same = route == open(os.path.join(work, "route.txt")).read()

            print(f"page: {os.path.getsize(html):,} bytes ({os.path.getsize(html) / 1048576:.2f} MiB)")
            print(f"time to first picture: median {statistics.median(first):.0f} ms of 5 loads "
                  f"({', '.join(f'{t:.0f}' for t in first)})")
            print(f"solve, 128 by 128 open room, median of {runs}: page {page_room:.3f} ms a call, "
                  f"native {native_room:.3f} ms a whole run; same route: {same}")
            print(f"  on a one-cell maze: page {page_cell:.3f} ms, native {native_cell:.3f} ms; "
                  f"the difference: page {page_room - page_cell:.3f} ms, "
                  f"native {native_room - native_cell:.3f} ms")
            sys.stdout.flush()
            big_file(page, work, open(cell).read())
            edit_figures(page)
            sys.stdout.flush()
            if args.pathfinding:
                peer_figures(page, os.path.abspath(args.pathfinding))
            else:
                with tempfile.TemporaryDirectory() as folder:
                    peer_figures(page, folder)
        finally:
            browser.close()


if __name__ == "__main__":
    main()
