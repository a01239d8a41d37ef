#!/usr/bin/env python3
"""Drives the web page in headless Chromium as a person would, offline.

usage: test_page.py LABIRINT.html MAZE

MAZE is tests/mazes/worked_example.txt: the other fixtures are taken from
beside it.

Opens the page from file:// with the network off, in Chromium driven over
the DevTools protocol on a pipe (--remote-debugging-pipe, Python's standard
library only). It pastes MAZE, steps the replay with the keys and the
buttons (n and b pause it, as in the terminal), drags the slider, solves
and checks, draws walls by a click and a drag, moves the start and the
finish with their tools, reopens the page from its address, generates a
maze, saves the maze file, opens maze files with the picker and by a drop,
checks a route file, plays a 128 by 128 maze at 1 ms a pass (a pass a
millisecond, whatever the frames), and lays the page out at phone size,
checking the texts on the screen
and the colours of cells in screenshots. It fails on any request that is
not the page's own file (or data: and blob:), on a script error and on
any breach of the page's Content-Security-Policy. Prints the time to the
first picture. Exits 77 (skipped) when there is no browser, unless CI is
set; 1 when a check fails.
"""
import base64
import json
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from svg_pixels import find_browser, read_png  # noqa: E402

failures = []
ADDRESS_S = 0.4  # the page writes its address 0.15 s after the last change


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
        return self.js(f"""(() => {{ const r = document.getElementById({json.dumps(element_id)})
            .getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; }})()""")

    def mouse(self, kind, x, y, buttons=1):
        self.b.send("Input.dispatchMouseEvent", {
            "type": kind, "x": x, "y": y, "button": "left", "buttons": buttons,
            "clickCount": 1, "pointerType": "mouse"})

    def click_at(self, x, y):
        self.mouse("mouseMoved", x, y, 0)
        self.mouse("mousePressed", x, y)
        self.mouse("mouseReleased", x, y, 0)

    def click(self, element_id):
        self.click_at(*self.centre(element_id))

    def key(self, key, code, key_code, text=None):
        params = {"key": key, "code": code, "windowsVirtualKeyCode": key_code}
        self.b.send("Input.dispatchKeyEvent", dict(params, type="keyDown", **({"text": text} if text else {})))
        self.b.send("Input.dispatchKeyEvent", dict(params, type="keyUp"))

    def type(self, text):
        self.b.send("Input.insertText", {"text": text})

    def board(self):
        """Returns the board's left, top, width and height, in CSS pixels."""
        return self.js("""(() => { const r = document.getElementById("board")
            .getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()""")

    def cell_pixels(self, cells, columns):
        """Returns the colour at the centre of each (column, row) of the board, from a screenshot."""
        left, top, width, height = self.board()
        side = width / columns
        shot = self.b.send("Page.captureScreenshot", {"format": "png", "clip": {
            "x": left, "y": top, "width": width, "height": height, "scale": 1}})
        with tempfile.NamedTemporaryFile(suffix=".png") as png:
            png.write(base64.b64decode(shot["data"]))
            png.flush()
            _, _, rows = read_png(png.name)
        return ["#%02x%02x%02x" % rows[int((y + 0.5) * side)][int((x + 0.5) * side)]
                for x, y in cells]

    def cell_centre(self, x, y, columns):
        left, top, width, _ = self.board()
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
    x, y = page.centre("board")
    data = {"items": [], "files": [os.path.abspath(path)], "dragOperationsMask": 1}
    for kind in ("dragEnter", "dragOver", "drop"):
        page.b.send("Input.dispatchDragEvent", {"type": kind, "x": x, "y": y, "data": data})
    time.sleep(0.2)


def shown_maze(page):
    """Returns the bytes of the maze the address holds, once the page has written it."""
    time.sleep(ADDRESS_S)
    maze = page.js("new URLSearchParams(location.hash.slice(1)).get('maze')")
    return base64.urlsafe_b64decode(maze + "=" * (-len(maze) % 4))


def run(page, html, maze_text, downloads, fixtures):
    url = "file://" + os.path.abspath(html)
    page.size(1280, 800)
    started = time.monotonic()
    page.go(url)
    print(f"time to first picture: {page.js('labirint.firstPicture'):.0f} ms after the page's start "
          f"({(time.monotonic() - started) * 1000:.0f} ms to ready, over the protocol)")
    # The key under the board, as the dfs replay's SVG has it: its colours by their words.
    legend = lambda: page.js(  # noqa: E731
        "Array.from(document.querySelectorAll('#legend span'))"
        ".map((s) => [s.textContent, s.style.getPropertyValue('--swatch')])")
    colours = dict(legend())
    check("the key of a dfs replay", list(colours) == [
        "стена", "свободная клетка", "старт", "финиш", "текущая клетка", "след поиска",
        "отгороженный тупик", "найденный маршрут"], legend())
    wall, free, start, finish, trail, dead, current = (colours.get(words) for words in (
        "стена", "свободная клетка", "старт", "финиш", "след поиска", "отгороженный тупик",
        "текущая клетка"))

    # Paste the maze, as a person would, and see pass 0.
    page.click("paste-show")
    page.click("paste")
    page.type(maze_text)
    page.click("paste-load")
    replay = lambda k, s="dfs": page.js(  # noqa: E731
        f"labirint.replay({json.dumps(maze_text)}, {{search: '{s}', pass: {k}}})").rstrip("\n").split("\n")[-1]
    check("pass 0 after the paste", page.text("counter") == replay(0), page.text("counter"))
    columns = len(maze_text.split("\n")[0])
    got = page.cell_pixels([(0, 0), (2, 1), (7, 4), (1, 1)], columns)
    check("pass 0 in the core's colours: wall, free, finish, the start as current",
          got == [wall, free, finish, current], got)

    # Three passes forward with the keys: a dead end is walled off.
    for _ in range(2):
        page.key("n", "KeyN", 78, "n")
    page.key("ArrowRight", "ArrowRight", 39)
    check("n, n, → reach pass 3", page.text("counter") == replay(3), page.text("counter"))
    got = page.cell_pixels([(1, 2), (2, 2), (2, 1)], columns)
    check("pass 3: a dead end walled off, the current cell, the trail", got == [dead, current, trail], got)
    page.key("b", "KeyB", 66, "b")
    check("b goes back to pass 2", page.text("counter") == replay(2), page.text("counter"))
    page.key("End", "End", 35)
    check("End shows the last pass and the route", page.text("counter") == replay(10 ** 9),
          page.text("counter"))
    page.key("Home", "Home", 36)
    check("Home shows pass 0", page.text("counter") == replay(0))

    # The slider, dragged to its middle.
    x, y = page.centre("slider")
    page.mouse("mouseMoved", x - 200, y, 0)
    page.mouse("mousePressed", *page.js("""(() => { const r = document.getElementById("slider")
        .getBoundingClientRect(); return [r.x + 6, r.y + r.height / 2]; })()"""))
    page.mouse("mouseMoved", x, y)
    page.mouse("mouseReleased", x, y, 0)
    k = int(page.js("document.getElementById('slider').value"))
    check("the slider dragged to a middle pass", 0 < k < 16 and page.text("counter") == replay(k),
          (k, page.text("counter")))

    # Play, then q stops.
    page.key("Home", "Home", 36)
    page.key("+", "Equal", 187, "+")
    page.key(" ", "Space", 32, " ")
    time.sleep(0.4)
    page.key("q", "KeyQ", 81, "q")
    k = int(page.js("document.getElementById('slider').value"))
    time.sleep(0.3)
    check("space plays, q stops", k > 0 and int(page.js("document.getElementById('slider').value")) == k, k)

    # n and b step while it plays and pause there, as --play's do.
    for key, code, key_code, step in (("n", "KeyN", 78, 1), ("b", "KeyB", 66, -1)):
        page.key("Home", "Home", 36)
        page.key(" ", "Space", 32, " ")
        time.sleep(0.35)
        before = int(page.js("document.getElementById('slider').value"))
        page.key(key, code, key_code, key)
        k = int(page.js("document.getElementById('slider').value"))
        time.sleep(0.3)
        check(f"{key} while playing: one pass {'on' if step > 0 else 'back'}, paused",
              before > 0 and k in (before + step, before + step + 1) and
              int(page.js("document.getElementById('slider').value")) == k and
              page.text("speed").endswith(" · paused") and page.text("counter") == replay(k),
              (before, k, page.text("speed")))

    # Solve and check.
    page.click("solve")
    check("the solver's route checked valid",
          page.text("verdict") == "Маршрут верен: длина 13, кратчайший маршрут 13 (status 0)",
          page.text("verdict"))

    # bfs, chosen as a person does, at its last step.
    page.js("document.getElementById('search').focus()")
    page.key("ArrowDown", "ArrowDown", 40)
    page.js("document.activeElement.blur()")
    page.key("End", "End", 35)
    check("bfs replayed to its last step", page.text("counter") == replay(10 ** 9, "bfs"),
          page.text("counter"))
    check("the key follows the search: bfs's queue", [words for words, _ in legend()] == [
        "стена", "свободная клетка", "старт", "финиш", "текущая клетка", "в очереди",
        "взята из очереди", "маршрут в конце", "найденный маршрут"], legend())
    page.key("Home", "Home", 36)
    page.key(" ", "Space", 32, " ")
    time.sleep(0.4)
    page.key("Escape", "Escape", 27)
    k = int(page.js("document.getElementById('slider').value"))
    time.sleep(0.3)
    check("Esc stops the play, as q does",
          k > 0 and int(page.js("document.getElementById('slider').value")) == k, k)
    page.key("End", "End", 35)

    # A wall drawn with the mouse, kept in the address.
    x, y = page.cell_centre(2, 4, columns)
    page.click_at(x, y)
    got = page.cell_pixels([(2, 4)], columns)
    check("a click on a free cell makes it a wall", got == [wall], got)
    drawn = shown_maze(page).decode()
    rows = maze_text.split("\n")
    rows[4] = rows[4][:2] + "#" + rows[4][3:]
    check("the address holds the drawn maze", drawn == "\n".join(rows), repr(drawn))
    page.key("n", "KeyN", 78, "n")
    page.key("-", "Minus", 189, "-")
    speed = page.text("speed")
    time.sleep(ADDRESS_S)
    address = page.js("location.href")
    page.go("about:blank")
    page.go(address)
    got = page.cell_pixels([(2, 4)], columns)
    check("the address reopens the same picture, pass and speed", got == [wall] and page.js(
        "new URLSearchParams(location.hash.slice(1)).get('pass')") == "1" and
          page.text("speed") == speed, (got, page.text("speed"), speed))

    # An address edited by hand: a pass between two is the one before; no pass under 1 ms.
    page.go("about:blank")
    page.go(address.replace("pass=1", "pass=2.5").replace("us=", "us=0.") if "us=" in address
            else address.replace("pass=1", "pass=2.5") + "&us=0.001")
    check("pass 2.5 in the address shows pass 2, the slider with it",
          page.text("counter").startswith("Шаг 2 из ") and
          page.js("document.getElementById('slider').value") == "2",
          (page.text("counter"), page.js("document.getElementById('slider').value")))
    check("a pass of under 1 ms in the address is 1 ms", page.text("speed").startswith("1 ms "),
          page.text("speed"))
    for _ in range(20):
        page.key("+", "Equal", 187, "+")
    time.sleep(ADDRESS_S)
    check("+ stops at 1 ms a pass, as --play's does", page.text("speed").startswith("1 ms ") and
          page.js("new URLSearchParams(location.hash.slice(1)).get('us')") == "1000",
          (page.text("speed"), page.js("location.hash")))
    page.go("about:blank")
    page.go(address)

    # A drag across free cells walls them all.
    page.mouse("mouseMoved", *page.cell_centre(4, 1, columns), 0)
    page.mouse("mousePressed", *page.cell_centre(4, 1, columns))
    for x in (5, 6):
        page.mouse("mouseMoved", *page.cell_centre(x, 1, columns))
    page.mouse("mouseReleased", *page.cell_centre(6, 1, columns), 0)
    got = page.cell_pixels([(4, 1), (5, 1), (6, 1)], columns)
    check("a drag across free cells makes them walls", got == [wall] * 3, got)

    # The start and the finish moved with their tools.
    page.click("tool-start")
    page.click_at(*page.cell_centre(1, 4, columns))
    page.click("tool-finish")
    page.click_at(*page.cell_centre(3, 3, columns))
    page.click("tool-wall")
    got = page.cell_pixels([(1, 4), (1, 1), (3, 3), (7, 4)], columns)
    check("the start and the finish put where clicked, the old ones free",
          got == [current, free, finish, free], got)

    # Generate by the controls, and compare with the API.
    page.js("document.getElementById('algorithm').value = 'prim'")
    page.js("document.getElementById('seed').select()")
    page.click("seed")
    page.js("document.getElementById('seed').select()")
    page.type("18446744073709551615")
    page.click("generate")
    made = page.js("labirint.generate({algorithm: 'prim', width: 31, height: 15, "
                   "seed: 18446744073709551615n, braid: 0, ends: 'far'})")
    check("Generate shows labirint-gen's maze", shown_maze(page).decode() == made)

    # Save the maze: the file written is the maze's bytes.
    page.b.send("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads},
                session=False)
    page.click("save-maze")
    saved = os.path.join(downloads, "maze.txt")
    for _ in range(50):
        if os.path.exists(saved):
            break
        time.sleep(0.1)
    check("Save maze writes the maze file", os.path.exists(saved) and open(saved).read() == made)

    # A maze file opened with the picker, another dropped on the maze, a route file checked.
    nul_cells = os.path.join(fixtures, "mazes", "nul_cells.txt")
    choose_file(page, "file", nul_cells)
    check("the file picker opens a maze file, its bytes as they are",
          shown_maze(page) == open(nul_cells, "rb").read())
    example = os.path.join(fixtures, "mazes", "worked_example.txt")
    drop_file(page, example)
    check("a maze file dropped on the maze opens", shown_maze(page) == open(example, "rb").read())
    twice = os.path.join(fixtures, "view", "routes", "twice.txt")
    choose_file(page, "route-file", twice)
    want = open(os.path.join(fixtures, "view", "out", "twice.txt"), encoding="utf-8").read()
    check("a route file chosen is checked as labirint-view checks it",
          page.text("verdict") == want.rstrip("\n").split("\n")[-1] + " (status 1)", page.text("verdict"))

    # A text that would be HTML stays text.
    page.click("paste")
    page.js("document.getElementById('paste').value = ''")
    page.type("<img src=x onerror=alert(1)>\n#>  <#\n")
    page.click("paste-load")
    check("a maze text with markup adds no element",
          page.js("document.querySelectorAll('img').length") == 2)

    # Passes shorter than a frame: from one frame to another, as many passes as milliseconds,
    # the drawing's time included (a frame's time stamp, and the pass it shows).
    page.js("document.getElementById('width').value = 128; "
            "document.getElementById('height').value = 128")
    page.click("generate")
    page.js("document.activeElement.blur()")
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
          page.text("speed").startswith("1 ms ") and abs((k2 - k1) - (t2 - t1)) <= 2,
          (t2 - t1, k2 - k1, page.text("speed")))

    # Phone size: nothing wider than the screen, the maze whole.
    page.size(390, 844)
    page.go(url)
    width = page.js("document.documentElement.scrollWidth")
    board = page.board()
    check("at 390 by 844 the page is no wider than the screen", width <= 390, width)
    check("at 390 by 844 the maze fits", board[0] >= 0 and board[0] + board[2] <= 390, board)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    html, maze = sys.argv[1], sys.argv[2]
    path = find_browser()
    if path is None:
        print("no chromium-headless-shell or chromium on PATH")
        sys.exit(1 if os.environ.get("CI") else 77)
    maze_text = open(maze, encoding="utf-8").read()
    with tempfile.TemporaryDirectory() as profile, tempfile.TemporaryDirectory() as downloads:
        browser = Browser(path, profile)
        try:
            run(Page(browser), html, maze_text, downloads, os.path.dirname(os.path.dirname(
                os.path.abspath(maze))))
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
