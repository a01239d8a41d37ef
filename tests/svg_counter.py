#!/usr/bin/env python3
"""Seeks an animated SVG's counter to many instants in a real browser and
checks that each reads one whole number: the frame of that instant.

usage: svg_counter.py SVG PASS_MS INSTANTS COMMAND...

Runs COMMAND (which writes SVG: labirint-view --replay --svg or
labirint-gen --svg), then opens SVG's counter (with the loop's clock, if
any) once in headless Chromium (see svg_pixels.py), pauses it at INSTANTS
instants over the whole animation, at random points of random frames and 5
microseconds either side of their ends (with --loop, every other one in the
second round), and reads the counter's line ("Проход k из n", "Шаг k из
n"): at each it must read the frame k of that instant, up to the last,
every digit in its place (none missing, none drawn over another). The
counter turns over every tenth of its units' period, which must be ten
times PASS_MS rounded to a microsecond. PASS_MS is a frame's time in
milliseconds, a number or a fraction ("30000/5403"), or "default": 200,
less when the frames would take more than 30 seconds. Exits 77 (skipped)
when there is no browser, unless CI is set; 1 when an instant reads wrong.
"""
import json
import os
import random
import re
import subprocess
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svg_pixels import find_browser, page_answer  # noqa: E402

# Pauses the SVG at each instant in turn and lists the counter's line then: its pieces on the
# counter's baseline, left to right, and where each begins, in the text's own units.
READ_COUNTER = """
const svg = document.querySelector('svg');
svg.pauseAnimations();
const instants = INSTANTS;
const y = document.querySelector('g[font-family="monospace"] text').getAttribute('y');
const texts = [...document.querySelectorAll('g[font-family="monospace"] text')];
const read = [];
function next(i) {
  if (i === instants.length) {
    const out = document.createElement('pre');
    out.id = 'counter';
    out.textContent = JSON.stringify(read);
    document.body.appendChild(out);
    return;
  }
  svg.setCurrentTime(instants[i]);
  setTimeout(() => {
    const shown = texts.filter(t => t.getAttribute('y') === y &&
                                    getComputedStyle(t).visibility === 'visible')
      .map(t => [Number(t.getAttribute('x')), t.textContent]).sort((a, b) => a[0] - b[0]);
    read.push(shown);
    next(i + 1);
  }, 0);
}
next(0);
"""


def pace_of(text, last):
    """A frame's time in milliseconds, as a Fraction."""
    if text == "default":
        return min(Fraction(200), Fraction(30000, last + 1))
    return Fraction(text)


def instants(last, pace, n):
    """n instants in milliseconds over frames 0 to last and a little past, each with the frame
    it shows, pace milliseconds a frame: at random points of random frames, and 5 microseconds
    before and after a frame's end, so that every place's digit is seen turning over."""
    rng = random.Random(1)
    frames = [rng.randrange(last + 1) for _ in range(n)]
    frames[:4] = [0, 9, min(last, 99), last]
    out = []
    for i, k in enumerate(frames):
        if i % 3 == 0:
            at = (k + Fraction(rng.randrange(1, 1000), 1000)) * pace
        elif i % 3 == 1:
            at = (k + 1) * pace - Fraction(5, 1000)
        else:
            at = k * pace + Fraction(5, 1000)
        out.append((at, k))
    out.append(((last + 5) * pace, last))
    return out


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    svg, pass_ms, count, command = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
    browser = find_browser()
    if browser is None:
        print("no chromium-headless-shell or chromium on PATH")
        sys.exit(1 if os.environ.get("CI") else 77)
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    text = open(svg, encoding="utf-8").read()
    word, last = re.search(r'<g font-family="monospace">\n<text[^>]*>([^<]*)</text>\n'
                           r'<text[^>]*>из (\d+)</text>', text).groups()
    last = int(last)
    pace = pace_of(pass_ms, last)
    # The units' period, ten frames: the frames' time rounded to a microsecond.
    ten = Fraction(re.search(r'keyTimes="0;0.1" calcMode="discrete" dur="([\d.]+)s"', text)[1]) * 1000
    if abs(ten - 10 * pace) > Fraction(1, 2000):
        sys.exit(f"the counter's ten frames take {float(ten)} ms, not {float(10 * pace)}")
    points = instants(last, ten / 10, count)
    clock = re.search(r'<rect width="0" height="0"><animate id="c"[^>]*dur="([\d.]+)s"/></rect>',
                      text)
    if clock:  # a loop: every other instant in its second round
        round_ms = Fraction(clock[1]) * 1000
        points = [(at + round_ms * (i % 2), k) for i, (at, k) in enumerate(points)]
    # The counter alone, with the loop's clock when there is one: the cells' thousands of
    # animations would make each of the many seeks slow, and the counter times nothing by them.
    head = re.search(r"<svg[^>]*>", text)[0]
    counter = re.search(r'<g font-family="monospace">\n.*?</g>\n</g>\n', text, re.S)[0]
    body = head + (clock[0] if clock else "") + counter + "</svg>"
    script = READ_COUNTER.replace("INSTANTS", json.dumps([float(t / 1000) for t, _ in points]))
    read = json.loads(page_answer(browser, body, script, "counter"))

    wrong = []
    for (at, k), pieces in zip(points, read):
        xs = [x for x, _ in pieces]
        line = "".join(t for _, t in pieces)
        digits = line[len(word):line.rindex("из")] if "из" in line else line
        whole = (len(set(xs)) == len(xs) and pieces[0][1] == word and
                 digits == str(k) and pieces[-1][1] == f"из {last}")
        if not whole:
            wrong.append(f"at {float(at):.6f} ms, frame {k}: {pieces}")
    print(f"{svg}: {len(points)} instants, {word} 0 to {last}, {float(pace):.6f} ms a frame: "
          f"{len(wrong)} wrong" + "".join("\n  " + w for w in wrong[:20]))
    sys.exit(1 if wrong else 0)


if __name__ == "__main__":
    main()
