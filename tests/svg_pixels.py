#!/usr/bin/env python3
"""Opens an SVG picture of labirint-view in a real browser and checks pixels.

usage: svg_pixels.py SVG PNG ROW,COLUMN,#RRGGBB[,centre]...

Takes a screenshot of SVG with headless Chromium (chromium-headless-shell,
or chromium, on PATH; LABIRINT_CHROMIUM names another) at the picture's own
size, writes it to PNG, and checks that each named cell shows the colour:
near its top-left corner, off the path line, or with ",centre" at its
centre, on the line. Exits 77 (skipped) when there is no browser, unless CI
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

    head = open(svg, encoding="utf-8").read(600)
    size = re.search(r'width="(\d+)" height="(\d+)" viewBox="0 0 (\d+) (\d+)"', head)
    width, height, columns = int(size[1]), int(size[2]), int(size[3])
    cell = width // columns
    screenshot(browser, svg, png, width, height)
    got_width, got_height, pixels = read_png(png)
    if (got_width, got_height) != (width, height):
        sys.exit(f"screenshot is {got_width}x{got_height}, picture {width}x{height}")

    failed = 0
    for check in checks:
        row, column, colour, *where = check.split(",")
        offset = cell // 2 if where == ["centre"] else cell // 5
        x, y = int(column) * cell + offset, int(row) * cell + offset
        want = tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))
        got = pixels[y][x]
        status = "ok" if got == want else "DIFFERS"
        print(f"cell {row} {column} at pixel ({x}, {y}): {'#%02x%02x%02x' % got}, "
              f"want {colour}: {status}")
        failed += got != want
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
