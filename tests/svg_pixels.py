#!/usr/bin/env python3
"""Opens an SVG picture of labirint-view in a real browser and checks pixels.

usage: svg_pixels.py SVG PNG CHECK...

where a CHECK is ROW,COLUMN,#RRGGBB[,centre] or line:TEXT.

Takes a screenshot of SVG with headless Chromium (chromium-headless-shell,
or chromium, on PATH; LABIRINT_CHROMIUM names another) at the picture's own
size, writes it to PNG, and checks that each named cell shows the colour:
near its top-left corner, off the path line, or with ",centre" at its
centre, on the line; and that each line:TEXT is a line of the text the
picture shows (its caption, its legend). Exits 77 (skipped) when there is no browser, unless CI
is set; 1 when a pixel differs.
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib


def find_browser():
    named = os.environ.get("LABIRINT_CHROMIUM")
    if named:
        return named
    for name in ("chromium-headless-shell", "chromium"):
        path = shutil.which(name)
        if path:
            return path
    return None


def screenshot(browser, svg, png, width, height):
    """Renders the SVG file into png with a window of its own size."""
    argv = [browser, "--headless", "--disable-gpu", "--hide-scrollbars",
            "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync",
            "--force-device-scale-factor=1",
            f"--screenshot={png}", f"--window-size={width},{height}"]
    if os.geteuid() == 0:
        argv.append("--no-sandbox")  # Chromium will not start as root without it
    with tempfile.TemporaryDirectory() as profile:
        argv += [f"--user-data-dir={profile}", "file://" + os.path.abspath(svg)]
        subprocess.run(argv, check=True, timeout=120,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


# Gathers the <text> elements shown at a paused time into lines, top to
# bottom: pieces on one baseline are joined, with a space where they stand
# apart by more than a third of the text's height (the counter's digits
# are pieces of their own, side by side).
VISIBLE_LINES = """
const svg = document.querySelector('svg');
svg.pauseAnimations();
svg.setCurrentTime(SECONDS);
setTimeout(() => {
const rows = new Map();
for (const t of svg.querySelectorAll('text')) {
  if (getComputedStyle(t).visibility !== 'visible') continue;
  const y = t.getAttribute('y');
  if (!rows.has(y)) rows.set(y, []);
  rows.get(y).push(t);
}
const lines = [];
for (const y of [...rows.keys()].sort((a, b) => a - b)) {
  const pieces = rows.get(y).sort((a, b) => a.getBBox().x - b.getBBox().x);
  let line = '', right = null;
  for (const t of pieces) {
    const box = t.getBBox();
    if (right !== null && box.x - right > box.height / 3) line += ' ';
    line += t.textContent;
    right = box.x + box.width;
  }
  lines.push(line);
}
const out = document.createElement('pre');
out.id = 'visible-lines';
out.textContent = lines.join('\\n');
document.body.appendChild(out);
}, 100);
"""


def open_page(browser, page, args):
    """Opens the HTML text page in headless Chromium with args added; returns its standard
    output."""
    with tempfile.TemporaryDirectory() as work:
        html = os.path.join(work, "page.html")
        with open(html, "w", encoding="utf-8") as f:
            f.write(page)
        argv = [browser, "--headless", "--disable-gpu", "--hide-scrollbars",
                "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync",
                "--force-device-scale-factor=1", "--virtual-time-budget=2000",
                f"--user-data-dir={os.path.join(work, 'profile')}"] + args
        if os.geteuid() == 0:
            argv.append("--no-sandbox")  # Chromium will not start as root without it
        argv.append("file://" + html)
        return subprocess.run(argv, check=True, timeout=120, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL).stdout


def page_answer(browser, svg_text, script, answer, args=()):
    """Puts svg_text inline in a page whose script, run once it loads, writes what it finds
    into a <pre> of id answer; returns that text, or exits when there is none. args go to
    Chromium besides --dump-dom."""
    body = svg_text.split("?>", 1)[1] if svg_text.startswith("<?xml") else svg_text
    page = ("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
            "<body style=\"margin:0\">" + body +
            "<script>window.addEventListener('load', () => {" + script + "});</script>"
            "</body></html>")
    dom = open_page(browser, page, ["--dump-dom", *args]).decode("utf-8")
    found = re.search(f'<pre id="{answer}">(.*?)</pre>', dom, re.S)
    if not found:
        sys.exit(f"the page wrote no {answer}")
    return found[1].replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&")


def visible_lines(browser, svg_text, seconds):
    """The lines of text an SVG shows, its animations paused at seconds, as Chromium lays
    them out."""
    script = VISIBLE_LINES.replace("SECONDS", repr(float(seconds)))
    return page_answer(browser, svg_text, script, "visible-lines").split("\n")


def picture_cells(svg_text):
    """The picture's width and height in pixels, a cell's side, and the pixel where cell 0 0
    begins, x and y: the room round the maze lies left of and above it."""
    size = re.search(r'width="(\d+)" height="(\d+)" viewBox="(-?\d+) (-?\d+) (\d+) ([\d.]+)"',
                     svg_text)
    width, height, columns = int(size[1]), int(size[2]), int(size[5])
    cell = width // columns
    return width, height, cell, -int(size[3]) * cell, -int(size[4]) * cell


def read_png(path):
    """Returns (width, height, rows of RGB tuples) of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                sys.exit(f"{path}: unexpected PNG kind {depth}/{colour}/{interlace}")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
                line[i] = (line[i] + pred) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    svg, png, checks = sys.argv[1], sys.argv[2], sys.argv[3:]
    browser = find_browser()
    if browser is None:
        print("no chromium-headless-shell or chromium on PATH")
        sys.exit(1 if os.environ.get("CI") else 77)

    width, height, cell, left, top = picture_cells(open(svg, encoding="utf-8").read(600))
    screenshot(browser, svg, png, width, height)
    got_width, got_height, pixels = read_png(png)
    if (got_width, got_height) != (width, height):
        sys.exit(f"screenshot is {got_width}x{got_height}, picture {width}x{height}")

    failed = 0
    lines = [c[len("line:"):] for c in checks if c.startswith("line:")]
    if lines:
        shown = visible_lines(browser, open(svg, encoding="utf-8").read(), 0)
        for line in lines:
            status = "ok" if line in shown else "MISSING"
            print(f"line {line!r}: {status}")
            failed += line not in shown
        if failed:
            print("the picture shows:" + "".join("\n  " + s for s in shown))
    for check in checks:
        if check.startswith("line:"):
            continue
        row, column, colour, *where = check.split(",")
        offset = cell // 2 if where == ["centre"] else cell // 5
        x, y = left + int(column) * cell + offset, top + int(row) * cell + offset
        want = tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))
        got = pixels[y][x]
        status = "ok" if got == want else "DIFFERS"
        print(f"cell {row} {column} at pixel ({x}, {y}): {'#%02x%02x%02x' % got}, "
              f"want {colour}: {status}")
        failed += got != want
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
