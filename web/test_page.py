#!/usr/bin/env python3
"""Drives the web page in headless Chromium as a person would, offline, at
1280 by 800, 390 by 844 and 320 by 568.

usage: test_page.py LABIRINT.html MAZE LABIRINT-VIEW

MAZE is tests/mazes/worked_example.txt: the other fixtures are taken from
beside it.

Opens the page from file:// with the network off, in Chromium driven over
the DevTools protocol on a pipe (--remote-debugging-pipe, Python's standard
library only). At each size it: pastes MAZE from the clipboard, as bytes;
reads every word the page shows and its buttons' names (Russian, but for
the programs' names); lays it out with nothing wider than the screen;
steps the replay with the keys and the buttons (n and b pause it, as in
the terminal), and presses focused buttons with Space and Enter; drags the
slider; draws walls by a click and a drag, drags the start and the finish
(never erased, never on each other), edits from the keyboard, undoes and
redoes with Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y; solves and checks, the route
and the verdict on the maze; races the four searches side by side; reopens
the page from its address; generates a maze, and shows labirint-gen's own
reason for a value it refuses; saves the maze file; opens maze files with
the picker and by a drop, a 100 MB one and one that does not load; checks
a route file; plays a 128 by 128 maze at 1 ms a pass (a pass a
millisecond, whatever the frames). It checks the texts on the screen and
the colours of cells in screenshots. It fails on any request that is not
the page's own file (or data: and blob:), on a script error and on any
breach of the page's Content-Security-Policy. Prints the time to the
first picture. Exits 77 (skipped) when there is no browser, unless CI is
set; 1 when a check fails.
"""
import base64
import json
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from svg_pixels import find_browser, read_png  # noqa: E402

failures = []
ADDRESS_S = 0.4  # the page writes its address 0.15 s after the last change
SIZES = ((1280, 800), (390, 844), (320, 568))
BIG_MB = 100  # the big file: a maze, then this many MiB of blank lines


def check(what, ok, detail=""):
    print(f"{'ok' if ok else 'FAILED'}: {what}{': ' + str(detail) if detail and not ok else ''}")
    if not ok:
        failures.append(what)


class Browser:
    """Chromium with the DevTools protocol on fds 3 (commands) and 4 (replies)."""

    def __init__(self, path, profile):
        to_chrome, self.commands = os.pipe()
        self.replies, from_chrome = os.pipe()

        def pipes():
            a, b = os.dup(to_chrome), os.dup(from_chrome)
            os.dup2(a, 3)
            os.dup2(b, 4)

        argv = [path, "--headless", "--remote-debugging-pipe", "--disable-gpu",
                "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--hide-scrollbars", "--force-device-scale-factor=1",
                "--host-resolver-rules=MAP * ~NOTFOUND", "--proxy-server=127.0.0.1:9",
                f"--user-data-dir={profile}", "about:blank"]
        if os.geteuid() == 0:
            argv.append("--no-sandbox")  # Chromium will not start as root without it
        self.process = subprocess.Popen(argv, preexec_fn=pipes, close_fds=False,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_chrome)
        os.close(from_chrome)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.session = None

    def send(self, method, params=None, session=True):
        """Sends a command and returns its result; events seen meanwhile are kept."""
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        while True:
            reply = self.read()
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            self.events.append(reply)

    def read(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.replies, 1 << 20)
            if not chunk:
                raise RuntimeError("Chromium closed the pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def close(self):
        try:
            self.send("Browser.close", session=False)
        except (RuntimeError, OSError):
            pass
        self.process.wait(timeout=30)


class Page:
    """One tab of the browser, with what a person does in it."""

    def __init__(self, browser):
        self.b = browser
        target = browser.send("Target.createTarget", {"url": "about:blank"}, session=False)
        browser.session = browser.send("Target.attachToTarget",
                                       {"targetId": target["targetId"], "flatten": True},
                                       session=False)["sessionId"]
        for domain in ("Page", "Runtime", "Network", "Log"):
            browser.send(domain + ".enable")
        browser.send("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})

    def size(self, width, height):
        self.b.send("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})

    def go(self, url):
        """Opens url and waits for its load event, then for the page's core."""
        seen = len(self.b.events)
        self.b.send("Page.navigate", {"url": url})
        while not any(e.get("method") == "Page.loadEventFired" for e in self.b.events[seen:]):
            self.b.events.append(self.b.read())
        if url.startswith("file:"):
            self.js("labirint.ready.then(() => new Promise((r) => setTimeout(r, 50)))", wait=True)

    def js(self, expression, wait=False):
        result = self.b.send("Runtime.evaluate", {
            "expression": expression, "awaitPromise": wait, "returnByValue": True})
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def text(self, element_id):
        return self.js(f"document.getElementById({json.dumps(element_id)}).textContent")

    def centre(self, element_id):
        """Returns the centre of an element, scrolled into view."""
        return self.js(f"""(() => {{ const e = document.getElementById({json.dumps(element_id)});
            e.scrollIntoView({{block: "center"}}); const r = e.getBoundingClientRect();
            return [r.x + r.width / 2, r.y + r.height / 2]; }})()""")

    def mouse(self, kind, x, y, buttons=1):
        self.b.send("Input.dispatchMouseEvent", {
            "type": kind, "x": x, "y": y, "button": "left", "buttons": buttons,
            "clickCount": 1, "pointerType": "mouse"})

    def settle(self):
        """Waits for the page's next two animation frames: what a click or a key changed is
        drawn, and laid out."""
        self.js("new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))", wait=True)

    def click_at(self, x, y):
        self.mouse("mouseMoved", x, y, 0)
        self.mouse("mousePressed", x, y)
        self.mouse("mouseReleased", x, y, 0)
        self.settle()

    def click(self, element_id):
        self.click_at(*self.centre(element_id))

    def key(self, key, code, key_code, text=None):
        params = {"key": key, "code": code, "windowsVirtualKeyCode": key_code}
        self.b.send("Input.dispatchKeyEvent", dict(params, type="keyDown", **({"text": text} if text else {})))
        self.b.send("Input.dispatchKeyEvent", dict(params, type="keyUp"))
        self.settle()

    def type(self, text):
        self.b.send("Input.insertText", {"text": text})

    def board(self, search=None):
        """Returns a picture's left, top, width and height in CSS pixels: the first, or search's."""
        selector = "canvas.board" + (f"[data-search={search}]" if search else "")
        return self.js(f"""(() => {{ const e = document.querySelector({json.dumps(selector)});
            e.scrollIntoView({{block: "center"}}); const r = e.getBoundingClientRect();
            return [r.x, r.y, r.width, r.height]; }})()""")

    def cell_pixels(self, cells, columns, search=None, at=(0.5, 0.5)):
        """Returns the colour of each (column, row) of a picture, from a screenshot: at its
        centre, or at the fractions at of its side."""
        left, top, width, height = self.board(search)
        side = width / columns
        shot = self.b.send("Page.captureScreenshot", {"format": "png", "clip": {
            "x": left, "y": top, "width": width, "height": height, "scale": 1}})
        with tempfile.NamedTemporaryFile(suffix=".png") as png:
            png.write(base64.b64decode(shot["data"]))
            png.flush()
            _, _, rows = read_png(png.name)
        return ["#%02x%02x%02x" % rows[int((y + at[1]) * side)][int((x + at[0]) * side)]
                for x, y in cells]

    def cell_centre(self, x, y, columns, search=None):
        left, top, width, _ = self.board(search)
        side = width / columns
        return left + (x + 0.5) * side, top + (y + 0.5) * side




def choose_file(page, input_id, path):
    """Chooses path in the file input, as the file picker does."""
    root = page.b.send("DOM.getDocument")["root"]["nodeId"]
    node = page.b.send("DOM.querySelector", {"nodeId": root, "selector": "#" + input_id})["nodeId"]
    page.b.send("DOM.setFileInputFiles", {"files": [os.path.abspath(path)], "nodeId": node})
    time.sleep(0.2)


def drop_file(page, path):
    """Drags path from outside the page and drops it on the maze."""
    x, y = page.cell_centre(0, 0, 1)
    data = {"items": [], "files": [os.path.abspath(path)], "dragOperationsMask": 1}
    for kind in ("dragEnter", "dragOver", "drop"):
        page.b.send("Input.dispatchDragEvent", {"type": kind, "x": x, "y": y, "data": data})
    time.sleep(0.2)


def paste(page, data):
    """Puts bytes on the clipboard as its text and presses the page's paste button."""
    page.js(f"""navigator.clipboard.write([new ClipboardItem({{"text/plain": new Blob(
        [Uint8Array.from(atob({json.dumps(base64.b64encode(data).decode())}), (c) =>
        c.charCodeAt(0))], {{type: "text/plain"}})}})])""", wait=True)
    page.click("paste")
    time.sleep(0.2)


def shown_maze(page):
    """Returns the bytes of the maze the address holds, once the page has written it."""
    time.sleep(ADDRESS_S)
    maze = page.js("new URLSearchParams(location.hash.slice(1)).get('maze')")
    return base64.urlsafe_b64decode(maze + "=" * (-len(maze) % 4)) if maze is not None else None


def maze_rows(page):
    """Returns the page's maze, as window.labirint.maze() gives it, a row a string."""
    return page.js("labirint.maze()").split("\n")


def blur(page):
    """Gives the focus back to the page itself."""
    page.js("document.activeElement.blur()")


def slider(page):
    return int(page.js("document.getElementById('slider').value"))


def counter(page, search=None):
    """The status line under a picture, its numbers as --replay prints them (not padded)."""
    selector = "figure" + (f"[data-search={search}]" if search else "") + " .counter"
    return re.sub(" +", " ", page.js(f"document.querySelector({json.dumps(selector)}).textContent"))


def replay_line(page, maze, k, search="dfs"):
    """The status --replay prints at pass k, without the result of the last pass."""
    line = page.js(f"labirint.replay({json.dumps(maze)}, {{search: '{search}', pass: {k}}})"
                   ).rstrip("\n").split("\n")[-1]
    return line.split(". ")[0] if ". " in line else line


def ctrl(page, key, shift=False):
    """Presses Ctrl (and Shift) with a letter key."""
    modifiers = 2 | (8 if shift else 0)
    code = "Key" + key.upper()
    for kind in ("keyDown", "keyUp"):
        page.b.send("Input.dispatchKeyEvent", {"type": kind, "key": key.upper() if shift else key,
                    "code": code, "windowsVirtualKeyCode": ord(key.upper()), "modifiers": modifiers})
    page.settle()


def drag(page, cells, columns):
    """Presses on the first cell of the maze, goes over the others and lets go on the last."""
    page.mouse("mouseMoved", *page.cell_centre(*cells[0], columns), 0)
    page.mouse("mousePressed", *page.cell_centre(*cells[0], columns))
    for cell in cells[1:]:
        page.mouse("mouseMoved", *page.cell_centre(*cell, columns))
    page.mouse("mouseReleased", *page.cell_centre(*cells[-1], columns), 0)
    page.settle()


def edited(rows, *changes):
    """Returns the rows with each (x, y, byte) put, joined as a maze text."""
    rows = list(rows)
    for x, y, c in changes:
        rows[y] = rows[y][:x] + c + rows[y][x + 1:]
    return "\n".join(rows)


# The names the page shows as the programs spell them: not words of another language.
PROGRAM_NAMES = {"labirint", "labirint-gen", "labirint-view", "stats", "Home", "End", "Enter",
                 "Ctrl", "Shift", "Esc", "q", "n", "b", "s", "f", "Z", "Y", "base64url", "maze",
                 "A"}


def start(page, url, maze_text, size):
    """Opens the page at size and pastes the worked example; returns its legend's colours."""
    width, height = size
    page.size(width, height)
    page.go("about:blank")
    started = time.monotonic()
    page.go(url)
    print(f"{width}x{height}: time to first picture: {page.js('labirint.firstPicture'):.0f} ms "
          f"after the page's start ({(time.monotonic() - started) * 1000:.0f} ms to ready)")
    paste(page, maze_text.encode())
    legend = page.js("Array.from(document.querySelectorAll('#legend span'))"
                     ".map((s) => [s.textContent, s.style.getPropertyValue('--swatch')])")
    check("the legend of a dfs replay", [w for w, _ in legend] == [
        "стена", "свободная клетка", "старт", "финиш", "текущая клетка", "след поиска",
        "отгороженный тупик", "найденный маршрут"], legend)
    return dict(legend)


def run(page, html, maze_text, downloads, fixtures, work, size):
    url = "file://" + os.path.abspath(html)
    width, height = size
    colours = start(page, url, maze_text, size)
    wall, free, start_colour, finish, trail, dead, current = (colours.get(w) for w in (
        "стена", "свободная клетка", "старт", "финиш", "след поиска", "отгороженный тупик",
        "текущая клетка"))
    rows = maze_text.rstrip("\n").split("\n")
    columns = len(rows[0])

    # The README's example, in the page's console.
    readme = open(os.path.join(fixtures, "..", "README.md"), encoding="utf-8").read()
    example = re.search(r"in the browser's console:\n\n((?:    .*\n)+)", readme).group(1)
    code = [line[4:] for line in example.split("\n") if line and not line.startswith("    //")]
    said = re.search(r'    // "(.*)"', example).group(1)
    check("the README's example answers as it says", page.js(
        "(() => {" + "\n".join(code[:-1]) + "\nreturn " + code[-1] + "; })()") == said, code)

    # The paste, as bytes; pass 0 in the core's colours, the start in its own.
    check("the paste opens the maze as its bytes", page.js("labirint.maze()") == maze_text)
    check("pass 0 under the picture", counter(page) == replay_line(page, maze_text, 0), counter(page))
    got = page.cell_pixels([(0, 0), (2, 1), (7, 4)], columns) + \
        page.cell_pixels([(1, 1)], columns, at=(0.12, 0.12))  # beside the start's triangle
    check("pass 0 in the core's colours: wall, free, finish, and the start as the start",
          got == [wall, free, finish, start_colour], got)

    # One language: every word shown and every button's name.
    check("the page says it is in Russian", page.js("document.documentElement.lang") == "ru")
    shown = page.js("document.body.innerText") + " " + page.js(
        "Array.from(document.querySelectorAll('[aria-label], [title], img[alt]'))"
        ".map((e) => [e.getAttribute('aria-label'), e.title, e.alt].join(' ')).join(' ')")
    names = set(page.js("[...labirint.algorithms, ...labirint.ends, ...labirint.searches]")) | \
        PROGRAM_NAMES | {"kruskal", "far", "dfs", "bfs", "astar", "wall-follower"}
    foreign = sorted({w for w in re.findall(r"[A-Za-z][A-Za-z-]*", shown) if w not in names})
    check("every word the page shows is Russian, or a name the programs give", not foreign, foreign)
    unnamed = page.js("Array.from(document.querySelectorAll('button')).filter((b) => "
                      "!(b.getAttribute('aria-label') || b.textContent).match(/[а-яё]/i))"
                      ".map((b) => b.id)")
    check("every button has a name for a screen reader", not unnamed, unnamed)

    # Nothing wider than the screen; the figures not cut.
    wide = page.js("document.documentElement.scrollWidth")
    check("the page is no wider than the screen", wide <= width, wide)
    cut = page.js("(() => { const f = document.getElementById('figures'); "
                  "return [f.scrollWidth, f.clientWidth]; })()")
    check("the figures are not cut behind a scroll bar", cut[0] <= cut[1], cut)
    board = page.board()
    check("the maze fits across the screen", board[0] >= 0 and board[0] + board[2] <= width, board)

    # Three passes forward with the keys on the page itself: a dead end is walled off.
    blur(page)
    for _ in range(2):
        page.key("n", "KeyN", 78, "n")
    page.key("ArrowRight", "ArrowRight", 39)
    check("n, n, → reach pass 3", counter(page) == replay_line(page, maze_text, 3), counter(page))
    got = page.cell_pixels([(1, 2), (2, 2), (2, 1)], columns)
    check("pass 3: a dead end walled off, the current cell, the trail", got == [dead, current, trail], got)
    page.key("b", "KeyB", 66, "b")
    check("b goes back to pass 2", counter(page) == replay_line(page, maze_text, 2), counter(page))
    page.key("End", "End", 35)
    last = page.js(f"labirint.replay({json.dumps(maze_text)})").rstrip("\n").split("\n")[-1]
    check("End shows the last pass and what the search found",
          counter(page) + ". " + page.js("document.querySelector('figure .result').textContent")
          == last, counter(page))
    page.key("Home", "Home", 36)
    check("Home shows pass 0", counter(page) == replay_line(page, maze_text, 0))

    # A focused button takes Space and Enter as a press; the replay's keys are not its.
    page.js("document.getElementById('next').focus()")
    page.key(" ", "Space", 32, " ")
    time.sleep(0.2)
    check("Space on a focused button presses it, and plays nothing",
          slider(page) == 1 and page.text("speed").endswith(" · пауза"), (slider(page), page.text("speed")))
    page.key("Enter", "Enter", 13, "\r")
    check("Enter on a focused button presses it", slider(page) == 2, slider(page))
    page.js("document.getElementById('first').focus()")
    page.key("n", "KeyN", 78, "n")
    check("the replay's keys do not act on a focused button", slider(page) == 2, slider(page))
    page.key(" ", "Space", 32, " ")
    check("Space on the first-pass button shows pass 0", slider(page) == 0, slider(page))
    blur(page)

    # The slider, dragged to its middle.
    x, y = page.centre("slider")
    page.mouse("mouseMoved", x - 200, y, 0)
    page.mouse("mousePressed", *page.js("""(() => { const r = document.getElementById("slider")
        .getBoundingClientRect(); return [r.x + 6, r.y + r.height / 2]; })()"""))
    page.mouse("mouseMoved", x, y)
    page.mouse("mouseReleased", x, y, 0)
    k = slider(page)
    check("the slider dragged to a middle pass", 0 < k < 16 and counter(page) == replay_line(page, maze_text, k),
          (k, counter(page)))

    # Play, then q stops; n and b step while it plays and pause there, as --play's do.
    blur(page)
    page.key("Home", "Home", 36)
    page.key("+", "Equal", 187, "+")
    page.key(" ", "Space", 32, " ")
    time.sleep(0.4)
    page.key("q", "KeyQ", 81, "q")
    k = slider(page)
    time.sleep(0.3)
    check("space plays, q stops", k > 0 and slider(page) == k, k)
    for key, code, key_code, step in (("n", "KeyN", 78, 1), ("b", "KeyB", 66, -1)):
        page.key("Home", "Home", 36)
        page.key(" ", "Space", 32, " ")
        time.sleep(0.35)
        before = slider(page)
        page.key(key, code, key_code, key)
        k = slider(page)
        time.sleep(0.3)
        check(f"{key} while playing: one pass {'on' if step > 0 else 'back'}, paused",
              before > 0 and k in (before + step, before + step + 1) and slider(page) == k and
              page.text("speed").endswith(" · пауза") and counter(page) == replay_line(page, maze_text, k),
              (before, k, page.text("speed")))
    page.key("Home", "Home", 36)

    # Solve and check: the route on the maze, the verdict as labirint-view words it.
    page.click("solve")
    route = page.js(f"labirint.solve({json.dumps(maze_text)}).route")
    verdict = page.js(f"labirint.check({json.dumps(maze_text)}, {json.dumps(route)}).text"
                      ).rstrip("\n").split("\n")[-1]
    check("the solver's route checked, in labirint-view's words",
          page.text("verdict") == verdict == "Маршрут верен: длина 13, кратчайший маршрут 13",
          page.text("verdict"))
    got = page.cell_pixels([(2, 3), (4, 2)], columns)
    line = page.js("document.querySelector('#legend span:last-child').style.getPropertyValue('--swatch')")
    check("the route is drawn on the maze, and named in the legend", got == [line, line] and
          page.js("document.querySelector('#legend span:last-child').textContent") == "маршрут", got)

    # Walls: a click, and a drag that draws as its first cell did and passes over the start.
    page.click_at(*page.cell_centre(3, 1, columns))
    time.sleep(0.1)
    got = page.cell_pixels([(3, 1)], columns, at=(0.12, 0.12))
    check("a click on a wall wipes it", got == [free], got)
    check("the address holds the edited maze", shown_maze(page).decode() == edited(rows, (3, 1, " ")) + "\n")
    check("the solver's route follows the maze, checked again at once",
          page.text("verdict") == "Маршрут верен: длина 7, кратчайший маршрут 7", page.text("verdict"))
    drag(page, [(1, 2), (1, 1), (2, 1)], columns)
    steps = [edited(rows, (3, 1, " ")) + "\n"]
    steps.append(edited(rows, (3, 1, " "), (1, 2, "#"), (2, 1, "#")) + "\n")
    check("a drag of walls leaves the start", page.js("labirint.maze()") == steps[-1],
          page.js("labirint.maze()"))
    # The start dragged over free cells and over walls it does not take, never onto the finish.
    drag(page, [(1, 1), (1, 2), (1, 3), (1, 4), (2, 4), (3, 4), (4, 4)], columns)
    steps.append(edited(rows, (3, 1, " "), (1, 2, "#"), (2, 1, "#"), (1, 1, " "), (4, 4, ">")) + "\n")
    check("the start dragged to a free cell", page.js("labirint.maze()") == steps[-1],
          page.js("labirint.maze()"))
    drag(page, [(7, 4), (6, 4), (6, 3), (6, 2), (6, 1), (5, 1), (4, 1), (4, 2), (4, 3), (4, 4)], columns)
    steps.append(edited(rows, (3, 1, " "), (1, 2, "#"), (2, 1, "#"), (1, 1, " "), (4, 4, ">"),
                        (7, 4, " "), (4, 3, "<")) + "\n")
    check("the finish dragged, and not dropped on the start", page.js("labirint.maze()") == steps[-1],
          page.js("labirint.maze()"))
    k = slider(page)
    check("the search is run again on the edited maze, at the same pass",
          counter(page) == replay_line(page, page.js("labirint.maze()"), k), counter(page))

    # Undo and redo: a drag is one step.
    page.js("document.getElementById('solve').focus()")
    for _ in range(3):
        ctrl(page, "z")
    time.sleep(0.1)
    check("Ctrl+Z undoes the drags, a step each", page.js("labirint.maze()") == steps[0],
          page.js("labirint.maze()"))
    ctrl(page, "z", shift=True)
    ctrl(page, "y")
    time.sleep(0.1)
    check("Ctrl+Shift+Z and Ctrl+Y do them again", page.js("labirint.maze()") == steps[2],
          page.js("labirint.maze()"))
    for _ in range(3):
        page.click("undo")
    check("the undo button goes back to the maze pasted", page.js("labirint.maze()") == maze_text)
    page.click("redo")
    check("the redo button does a step again", page.js("labirint.maze()") == steps[0])

    # The keyboard on the maze: the arrows move the cell, Enter a wall, s and f the ends; n and b
    # still step passes there.
    page.click("undo")
    page.js("document.querySelector('canvas.board').focus()")
    arrow = lambda key, n: [page.key(key, key, 0) for _ in range(n)]  # noqa: E731
    arrow("ArrowLeft", 9)
    arrow("ArrowUp", 7)
    arrow("ArrowRight", 2)
    arrow("ArrowDown", 4)
    page.key("Enter", "Enter", 13, "\r")  # (2, 4)
    arrow("ArrowUp", 2)
    page.key("s", "KeyS", 83, "s")  # (2, 2)
    arrow("ArrowRight", 2)
    arrow("ArrowUp", 1)
    page.key("f", "KeyF", 70, "f")  # (4, 1)
    time.sleep(0.1)
    want = edited(rows, (2, 4, "#"), (1, 1, " "), (2, 2, ">"), (7, 4, " "), (4, 1, "<")) + "\n"
    check("the maze edited from the keyboard", page.js("labirint.maze()") == want, page.js("labirint.maze()"))
    page.key("n", "KeyN", 78, "n")
    k = slider(page)
    page.key("b", "KeyB", 66, "b")
    check("n and b step passes on the maze too", k >= 1 and slider(page) == k - 1, (k, slider(page)))
    for _ in range(3):
        ctrl(page, "z")
    check("Ctrl+Z on the maze undoes the keys' edits", page.js("labirint.maze()") == maze_text)

    # The four searches side by side on one clock.
    page.click("compare")
    searches = page.js("labirint.searches")
    shown_searches = page.js("Array.from(document.querySelectorAll('canvas.board')).map((c) => c.dataset.search)")
    check("side by side: a picture for each search", shown_searches == searches, shown_searches)
    lasts = [int(re.search(r"из (\d+)", replay_line(page, maze_text, 10 ** 9, s)).group(1)) for s in searches]
    blur(page)
    page.key("Home", "Home", 36)
    for _ in range(min(lasts)):
        page.key("n", "KeyN", 78, "n")
    results = page.js("Array.from(document.querySelectorAll('figure .result')).map((r) => r.textContent)")
    quickest = lasts.index(min(lasts))
    check("on one clock the quickest search finishes first", bool(results[quickest]) and
          all(not r for r, n in zip(results, lasts) if n > min(lasts)), (lasts, results))
    page.key("End", "End", 35)
    check("each picture ends on its own last pass", [counter(page, s) for s in searches] ==
          [replay_line(page, maze_text, 10 ** 9, s) for s in searches], [counter(page, s) for s in searches])
    boxes = page.js("Array.from(document.querySelectorAll('canvas.board')).map((c) => "
                    "{ const r = c.getBoundingClientRect(); return [r.left, r.right]; })")
    lefts = sorted({round(b[0]) for b in boxes})
    check("side by side, nothing wider than the screen", max(b[1] for b in boxes) <= width and
          page.js("document.documentElement.scrollWidth") <= width, boxes)
    check("on a phone they stack, on a wide screen two a row", len(lefts) == (1 if width < 800 else 2), lefts)
    time.sleep(ADDRESS_S)
    address = page.js("location.href")
    check("the address keeps the four side by side", "compare=1" in address, address)
    page.go("about:blank")
    page.go(address)
    check("the address reopens them", page.js("document.querySelectorAll('canvas.board').length") == 4 and
          page.js("document.getElementById('compare').checked"))
    page.click("compare")

    # An address edited by hand: a pass between two is the one before; no pass under 1 ms.
    blur(page)
    page.key("Home", "Home", 36)
    page.key("n", "KeyN", 78, "n")
    page.key("-", "Minus", 189, "-")
    speed = page.text("speed")
    time.sleep(ADDRESS_S)
    address = page.js("location.href")
    page.go("about:blank")
    page.go(address)
    check("the address reopens the same maze, pass and speed", page.js("labirint.maze()") == maze_text and
          slider(page) == 1 and page.text("speed") == speed, (slider(page), page.text("speed"), speed))
    page.go("about:blank")
    page.go(re.sub(r"us=\d+", "us=0.5", address.replace("pass=1", "pass=2.5")))
    check("pass 2.5 in the address shows pass 2, the slider with it",
          counter(page) == replay_line(page, maze_text, 2) and slider(page) == 2, (counter(page), slider(page)))
    check("a pass of under 1 ms in the address is 1 ms", page.text("speed").startswith("Скорость: 1 мс"),
          page.text("speed"))
    for _ in range(3):
        page.key("+", "Equal", 187, "+")
    time.sleep(ADDRESS_S)
    check("+ stops at 1 ms a pass, as --play's does", page.text("speed").startswith("Скорость: 1 мс") and
          page.js("new URLSearchParams(location.hash.slice(1)).get('us')") == "1000", page.text("speed"))

    # Generate by the controls, and compare with the API; labirint-gen's reason for a refusal.
    ends = page.js("Array.from(document.getElementById('ends').options).map((o) => o.value)")
    check("every kind of ends in the form", ends == page.js("labirint.ends") == ["far", "corners", "random"], ends)
    page.js("document.getElementById('width').value = 4")
    page.click("generate")
    reason = page.js("(() => { try { labirint.generate({width: 4, height: 15, seed: 1}); } catch (e) { return e.reason; } })()")
    check("a size refused: labirint-gen's words, with the range", page.text("message") == reason and
          "от 5 до 128" in reason, page.text("message"))
    page.js("document.getElementById('width').value = 31")
    page.js("document.getElementById('algorithm').value = 'prim'")
    page.js("document.getElementById('seed').value = '18446744073709551615'")
    page.click("generate")
    made = page.js("labirint.generate({algorithm: 'prim', width: 31, height: 15, "
                   "seed: 18446744073709551615n, braid: 0, ends: 'far'})")
    check("Generate shows labirint-gen's maze", shown_maze(page).decode() == made and page.text("message") == "")
    page.click("undo")
    check("Generate is a step to undo", page.js("labirint.maze()") == maze_text)
    page.click("redo")

    # Save the maze: the file written is the maze's bytes.
    saved = os.path.join(downloads, "maze.txt")
    if os.path.exists(saved):
        os.remove(saved)
    page.b.send("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads},
                session=False)
    page.click("save-maze")
    for _ in range(50):
        if os.path.exists(saved) and open(saved).read() == made:
            break
        time.sleep(0.1)
    check("Save maze writes the maze file", os.path.exists(saved) and open(saved).read() == made,
          (os.listdir(downloads), os.path.exists(saved) and open(saved).read()[:80], made[:80]))

    # Maze files: with the picker, by a drop, one that does not load, a big one.
    nul_cells = os.path.join(fixtures, "mazes", "nul_cells.txt")
    choose_file(page, "file", nul_cells)
    check("the file picker opens a maze file, its bytes as they are",
          shown_maze(page) == open(nul_cells, "rb").read())
    example = os.path.join(fixtures, "mazes", "worked_example.txt")
    drop_file(page, example)
    check("a maze file dropped on the maze opens", shown_maze(page) == open(example, "rb").read())
    tall = os.path.join(fixtures, "mazes", "too_many_rows.txt")
    choose_file(page, "file", tall)
    said = subprocess.run([VIEW, "--stats", tall], capture_output=True, text=True).stderr
    check("a file that does not load: the page says why, as labirint-view does",
          page.text("message").startswith("Лабиринт не загружен: too_many_rows.txt — ") and
          page.text("message").split(" — ", 1)[1] in said, (page.text("message"), said))
    check("and keeps the maze it showed, in the address too", page.js("labirint.maze()") == maze_text and
          shown_maze(page) == maze_text.encode())
    big = os.path.join(work, "big.txt")
    memory = []
    for _ in range(2):
        page.click("generate")
        choose_file(page, "file", big)
        for _ in range(600):
            if page.js("labirint.maze()") == maze_text and page.text("message") == "":
                break
            time.sleep(0.1)
        memory.append(page.js("core.memoryBytes()"))
    check(f"a maze and {BIG_MB} MB of blank lines: its rows open, the address holds only them",
          page.js("labirint.maze()") == maze_text and shown_maze(page) == maze_text.encode(),
          (page.text("message"), len(page.js("location.hash"))))
    check("the module's memory does not grow with each big file",
          memory[0] == memory[1] and memory[1] < 32 << 20, memory)

    # A paste with bare CR bytes is what the same bytes open as a file.
    cr = b"#####\r\n#> <#\r###\r\n#####\r"
    path = os.path.join(work, "cr.txt")
    open(path, "wb").write(cr)
    choose_file(page, "file", path)
    from_file = page.js("labirint.maze()"), page.text("figures")
    paste(page, cr)
    check("a paste with bare CR bytes opens as the same bytes as a file",
          (page.js("labirint.maze()"), page.text("figures")) == from_file and from_file[0] == cr.decode(),
          (page.js("labirint.maze()"), from_file))

    # A route file checked, its first bad cell framed on the maze.
    paste(page, maze_text.encode())
    choose_file(page, "route-file", os.path.join(fixtures, "view", "routes", "twice.txt"))
    want = open(os.path.join(fixtures, "view", "out", "twice.txt"), encoding="utf-8").read()
    check("a route file chosen is checked as labirint-view checks it",
          page.text("verdict") == want.rstrip("\n").split("\n")[-1], page.text("verdict"))
    bad = page.js("labirint.ready.then(() => core.marks.bad.colour)", wait=True)
    got = page.cell_pixels([(2, 2)], columns, at=(0.16, 0.5))
    check("its first bad cell framed on the maze", got == [bad], (got, bad))

    # A text that would be HTML stays text.
    images = page.js("document.querySelectorAll('img').length")
    paste(page, b"<img src=x onerror=alert(1)>\n#>  <#\n")
    check("a maze text with markup adds no element", page.js("document.querySelectorAll('img').length") == images)

    # Passes shorter than a frame: from one frame to another, as many passes as milliseconds,
    # the drawing's time included (a frame's time stamp, and the pass it shows).
    page.js("document.getElementById('width').value = 128; "
            "document.getElementById('height').value = 128")
    page.click("generate")
    blur(page)
    for _ in range(12):
        page.key("+", "Equal", 187, "+")
    page.key(" ", "Space", 32, " ")
    frame = ("new Promise((r) => requestAnimationFrame((t) => "
             "r([t, Number(document.getElementById('slider').value)])))")
    time.sleep(0.3)
    t1, k1 = page.js(frame, wait=True)
    time.sleep(1)
    t2, k2 = page.js(frame, wait=True)
    page.key("q", "KeyQ", 81, "q")
    check("at 1 ms a pass, a pass a millisecond from frame to frame",
          page.text("speed").startswith("Скорость: 1 мс") and abs((k2 - k1) - (t2 - t1)) <= 2,
          (t2 - t1, k2 - k1, page.text("speed")))
    board = page.board()
    check("the 128 by 128 maze fits across the screen", board[0] >= 0 and board[0] + board[2] <= width, board)


VIEW = ""  # labirint-view, for the reason a file does not load


def main():
    global VIEW
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    html, maze = sys.argv[1], sys.argv[2]
    VIEW = sys.argv[3] if len(sys.argv) == 4 else "labirint-view"
    path = find_browser()
    if path is None:
        print("no chromium-headless-shell or chromium on PATH")
        sys.exit(1 if os.environ.get("CI") else 77)
    maze_text = open(maze, encoding="utf-8").read()
    with tempfile.TemporaryDirectory() as profile, tempfile.TemporaryDirectory() as downloads, \
            tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "big.txt"), "wb") as big:
            big.write(maze_text.encode())
            block = b"\n" * (1 << 20)
            for _ in range(BIG_MB):
                big.write(block)
        browser = Browser(path, profile)
        try:
            page = Page(browser)
            browser.send("Browser.grantPermissions", {
                "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]}, session=False)
            for size in SIZES:
                run(page, html, maze_text, downloads, os.path.dirname(os.path.dirname(
                    os.path.abspath(maze))), work, size)
        finally:
            browser.close()
    page_url = "file://" + os.path.abspath(html)
    requests = [e["params"]["request"]["url"] for e in browser.events
                if e.get("method") == "Network.requestWillBeSent"]
    foreign = [u for u in requests if not (u.startswith(page_url) or u.startswith(("data:", "blob:")))
               and u != "about:blank"]
    check("no request but the page's own file", requests and not foreign, foreign)
    errors = [e["params"] for e in browser.events if e.get("method") == "Runtime.exceptionThrown"]
    check("no script error", not errors, errors)
    breaches = [e["params"]["entry"]["text"] for e in browser.events
                if e.get("method") == "Log.entryAdded" and "Content Security Policy" in
                e["params"]["entry"].get("text", "")]
    check("no breach of the Content-Security-Policy", not breaches, breaches)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
