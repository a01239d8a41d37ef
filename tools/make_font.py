#!/usr/bin/python3
"""Writes pictures/font.h, the PNG writer's bitmap font, from Debian's
Terminus Font (xfonts-terminus, SIL Open Font License 1.1; its notice is
packaging/terminus-font-copyright): the 8 by 14 pixel face, Latin, Cyrillic
and the punctuation the pictures' texts use.

    /usr/bin/python3 tools/make_font.py > pictures/font.h
"""
import gzip
import struct
import sys

FONT = "/usr/share/fonts/X11/misc/ter-u14n_unicode.pcf.gz"
RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x400, 0x45F), (0x2010, 0x2026), (0x2116, 0x2116),
          (0x2190, 0x2193), (0xFFFD, 0xFFFD)]


def tables(data):
    """Return the PCF file's tables: type -> (format, offset)."""
    assert data[:4] == b"\x01fcp"
    (count,) = struct.unpack_from("<i", data, 4)
    out = {}
    for i in range(count):
        kind, fmt, _size, offset = struct.unpack_from("<iiii", data, 8 + 16 * i)
        out[kind] = (fmt, offset)
    return out


def reader(data, offset):
    """Return the table's format and a function that reads fields in its byte order."""
    (fmt,) = struct.unpack_from("<i", data, offset)
    order = ">" if fmt & 4 else "<"
    return fmt, lambda f, at: struct.unpack_from(order + f, data, at)


def main():
    data = gzip.open(FONT).read()
    t = tables(data)
    fmt, get = reader(data, t[4][1])  # metrics
    at = t[4][1] + 4
    metrics = []
    if fmt & 0x100:
        (n,) = get("h", at)
        for i in range(n):
            left, right, width, ascent, descent = [b - 0x80 for b in data[at + 2 + 5 * i:at + 7 + 5 * i]]
            metrics.append((left, right, width, ascent, descent))
    else:
        (n,) = get("i", at)
        for i in range(n):
            metrics.append(get("hhhhh", at + 4 + 12 * i))
    fmt, get = reader(data, t[8][1])  # bitmaps
    at = t[8][1] + 4
    (n,) = get("i", at)
    offsets = [get("i", at + 4 + 4 * i)[0] for i in range(n)]
    base = at + 4 + 4 * n + 16
    pad = 1 << (fmt & 3)
    msb_bit = bool(fmt & 8)
    fmt, get = reader(data, t[32][1])  # encodings
    at = t[32][1] + 4
    min2, max2, min1, max1, _default = get("hhhhh", at)
    cols = max2 - min2 + 1

    def glyph(code):
        b1, b2 = code >> 8, code & 0xFF
        if not (min1 <= b1 <= max1 and min2 <= b2 <= max2):
            return None
        (index,) = get("H", at + 10 + 2 * ((b1 - min1) * cols + b2 - min2))
        if index == 0xFFFF:
            return None
        left, right, width, ascent, descent = metrics[index]
        assert width == 8 and ascent + descent == 14 and left >= 0 and right <= 8, code
        stride = ((right - left + 7) // 8 + pad - 1) // pad * pad
        rows = []
        for y in range(14):
            byte = data[base + offsets[index] + y * stride]
            if not msb_bit:
                byte = int("{:08b}".format(byte)[::-1], 2)
            rows.append(byte >> left)
        return rows, ascent

    out = sys.stdout
    out.write("/* font.h -- the PNG writer's text face, 8 by 14 pixels a character: Terminus\n"
              " * Font (Debian's xfonts-terminus, ter-u14n), Copyright (c) 2010-2014 Dimitar\n"
              " * Toshkov Zhekov, under the SIL Open Font License 1.1 (its notice is\n"
              " * packaging/terminus-font-copyright). Made by tools/make_font.py: do not edit. */\n\n"
              "#ifndef FONT_H\n#define FONT_H\n\n#include <cstdint>\n\n")
    glyphs = []
    ascent = None
    for lo, hi in RANGES:
        for code in range(lo, hi + 1):
            g = glyph(code)
            if g is not None:
                glyphs.append((code, g[0]))
                ascent = g[1]
    out.write("/* A character's cell: its width and height, and its rows above the baseline. */\n")
    out.write("constexpr int FONT_WIDTH = 8;\nconstexpr int FONT_HEIGHT = 14;\n")
    out.write("constexpr int FONT_ASCENT = %d;\n\n" % ascent)
    out.write("/* A character: its code point and its rows, top down, the leftmost pixel the\n"
              " * highest bit. */\nstruct t_glyph {\n    std::uint32_t code;\n"
              "    std::uint8_t rows[FONT_HEIGHT];\n};\n\n")
    out.write("/* The characters, by code point. */\nconstexpr t_glyph GLYPHS[] = {\n")
    for code, rows in glyphs:
        out.write("    {0x%04X, {%s}},\n" % (code, ",".join("0x%02X" % r for r in rows)))
    out.write("};\n\n#endif\n")


main()
