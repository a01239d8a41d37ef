#!/usr/bin/env python3
"""Checks the pictures' palette, read from the COLOUR_ constants of pictures.h.

usage: palette_check.py PICTURES_H MAN_PAGE

Every colour a reader must find has a WCAG 2 contrast ratio of at least 3
against the wall and against the free cell; the colours that stand for
free cells of their own (the distance scale, the cells a search has taken)
against the wall. The start, the finish, a walled-off dead end, the trail
and the current cell stay apart from each other by a CIE76 colour
difference of at least 20 after a simulated protanopia and deuteranopia
(the Machado, Oliveira and Fernandes matrices of severity 1 on linear RGB,
then CIELAB under D65). And the man page's COLOURS section lists every
colour, one meaning a line (".B word" then "#rrggbb ..."), as pictures.h
has it. Prints every figure it measured; exits 1 when one falls short.
"""
import itertools
import math
import re
import sys

# Found against the wall and the free cell.
FOUND = ["START", "FINISH", "ROUTE", "STOP", "TRAIL", "DEAD", "CURRENT", "QUEUED",
         "UNREACHED", "MIDDLE", "FAR"]
# Drawn in place of free cells: found against the wall only.
ON_WALL = ["DONE", "NEAR", "OTHER", "FREE"]
# Apart from each other for a reader without red or without green cones.
APART = ["START", "FINISH", "DEAD", "TRAIL", "CURRENT"]
# The man page's word for each colour.
WORDS = {"wall": "WALL", "free": "FREE", "other": "OTHER", "start": "START",
         "finish": "FINISH", "route": "ROUTE", "stop": "STOP", "trail": "TRAIL",
         "dead-end": "DEAD", "current": "CURRENT", "queued": "QUEUED", "taken": "DONE",
         "unreachable": "UNREACHED", "near": "NEAR", "middle": "MIDDLE", "far": "FAR",
         "bad-cell": "BAD"}
LEAST_CONTRAST = 3.0
LEAST_DELTA_E = 20.0

SIMULATIONS = {
    "protanopia": [[0.152286, 1.052583, -0.204868],
                   [0.114503, 0.786281, 0.099216],
                   [-0.003882, -0.048116, 1.051998]],
    "deuteranopia": [[0.367322, 0.860646, -0.227968],
                     [0.280085, 0.672501, 0.047413],
                     [-0.011820, 0.042940, 0.968881]],
}


def linear(colour):
    """The linear RGB of "#rrggbb", each 0 to 1."""
    out = []
    for i in (1, 3, 5):
        c = int(colour[i:i + 2], 16) / 255
        out.append(c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4)
    return out


def luminance(rgb):
    return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2]


def contrast(a, b):
    """The WCAG 2 contrast ratio of two colours."""
    la, lb = sorted([luminance(linear(a)), luminance(linear(b))])
    return (lb + 0.05) / (la + 0.05)


def lab(rgb):
    """CIELAB (D65) of linear RGB."""
    r, g, b = rgb
    xyz = (0.4124 * r + 0.3576 * g + 0.1805 * b, 0.2126 * r + 0.7152 * g + 0.0722 * b,
           0.0193 * r + 0.1192 * g + 0.9505 * b)
    white = (0.95047, 1.0, 1.08883)

    def f(t):
        return t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116
    fx, fy, fz = (f(v / w) for v, w in zip(xyz, white))
    return (116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz))


def simulate(matrix, rgb):
    return [min(1.0, max(0.0, sum(m * c for m, c in zip(row, rgb)))) for row in matrix]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    text = open(sys.argv[1], encoding="utf-8").read()
    colours = dict(re.findall(r'COLOUR_(\w+) = "(#[0-9a-f]{6})"', text))
    failed = []
    for name in FOUND + ON_WALL:
        if name not in colours:
            failed.append(f"COLOUR_{name} is not in pictures.h")
    if failed:
        sys.exit("\n".join(failed))
    wall, free = colours["WALL"], colours["FREE"]
    print("contrast against the wall and the free cell:")
    for name in FOUND + ON_WALL:
        on_wall, on_free = contrast(colours[name], wall), contrast(colours[name], free)
        print(f"  {name:10} {colours[name]}  wall {on_wall:5.2f}  free {on_free:5.2f}")
        if on_wall < LEAST_CONTRAST or (name in FOUND and on_free < LEAST_CONTRAST):
            failed.append(f"{name} stands out too little")
    for sight, matrix in SIMULATIONS.items():
        seen = {name: lab(simulate(matrix, linear(colours[name]))) for name in APART}
        print(f"colour difference under {sight}:")
        for a, b in itertools.combinations(APART, 2):
            delta = math.dist(seen[a], seen[b])
            print(f"  {a:8} {b:8} {delta:6.1f}")
            if delta < LEAST_DELTA_E:
                failed.append(f"{a} and {b} look alike under {sight}")
    man = open(sys.argv[2], encoding="utf-8").read()
    section = re.search(r"^\.SH COLOURS\n(.*?)(?=^\.SH )", man, re.M | re.S)
    listed = re.findall(r"^\.B (\S+)\n(#[0-9a-f]{6})", section[1] if section else "", re.M)
    print(f"the man page lists {len(listed)} colours")
    if sorted(w for w, _ in listed) != sorted(WORDS):
        failed.append(f"the man page's COLOURS list {sorted(w for w, _ in listed)}")
    for word, colour in listed:
        if word in WORDS and colours.get(WORDS[word]) != colour:
            failed.append(f"the man page gives {word} as {colour}, pictures.h as "
                          f"{colours.get(WORDS[word])}")
    if sorted(WORDS.values()) != sorted(colours):
        failed.append(f"pictures.h's colours {sorted(colours)} are not the man page's words")
    for f in failed:
        print("FAIL:", f)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
