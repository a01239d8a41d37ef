#!/usr/bin/env python3
"""Checks that the README and the man pages list what the core's tables hold.

usage: lists_check.py README.md man/labirint-gen.1 man/labirint-view.1

Each place that names a list's rows (the algorithms, the kinds of ends, the
figures of --best-of, the keys of a data set's line, the searches) or the
default size must name them all, in the table's order (tests/lists.py reads the tables from the headers).
A man page's SYNOPSIS names every option its program's usage names (the
--help goldens). Exits 1 when a place does not.
"""
import os
import re
import sys

from checks import check, failures
from lists import ALGORITHMS, ENDS, FIELDS, METRICS, ROOT, SEARCHES


def between(text, start, end):
    """The text after the first start up to the next end ("" when start is not there)."""
    at = text.find(start)
    if at < 0:
        return ""
    at += len(start)
    stop = text.find(end, at)
    return text[at:stop if stop >= 0 else len(text)]


def firsts(names):
    """The names in the order each first appears."""
    seen = []
    for name in names:
        if name not in seen:
            seen.append(name)
    return seen


def roff_bold(text):
    """The lower-case words set in bold alone (.B or .BR) in roff text, unescaped, in order."""
    words = re.findall(r"^\.BR? ([a-z][a-z\\-]*)(?= *$| +[^\s\\])", text, re.M)
    return firsts(w.replace("\\-", "-") for w in words)


def roff(name):
    return name.replace("-", "\\-")


def default_size():
    text = open(os.path.join(ROOT, "gen/gen.h"), encoding="utf-8").read()
    width = re.search(r"DEFAULT_WIDTH = (\d+);", text)[1]
    height = re.search(r"DEFAULT_HEIGHT = (\d+);", text)[1]
    return f"{width}x{height}"


def usage_options(help_golden):
    """The options the usage at the head of a --help golden names, in order."""
    text = open(os.path.join(ROOT, "tests", help_golden), encoding="utf-8").read()
    usage = re.match(r"Использование:.*\n(?:\s+.*\n)*", text)[0]
    return firsts(re.findall(r"(?<![\w-])(--?[a-z][a-z-]*)", usage))


def synopsis_options(page):
    """The options a man page's SYNOPSIS names, unescaped, in order."""
    synopsis = between(page, ".SH SYNOPSIS\n", ".SH ")
    return firsts(o.replace("\\-", "-") for o in re.findall(r"((?:\\-){1,2}[a-z][a-z\\-]*)",
                                                           synopsis))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    readme, gen, view = (open(p, encoding="utf-8").read() for p in sys.argv[1:])
    size = default_size()

    def names(what, got, want):
        check(what, got == want, f"  it has: {got}\n  tables: {want}")

    names("README: the algorithms",
          firsts(re.findall(r"`([a-z-]+)`", between(readme, "The algorithms are ", ";"))),
          ALGORITHMS)
    check("README: the kinds of ends in the synopsis", f"[--ends {'|'.join(ENDS)}]" in readme)
    names("README: the figures of --best-of",
          re.findall(r"`([a-z-]+)`", between(readme, "the highest figure (", ":")), METRICS)
    check("README: the searches of labirint.replay",
          f"--search {'|'.join(SEARCHES)}".replace("|", "\\|") in readme)
    check(f"README: the default size {size}", f"default {size}" in readme)
    names("README: the keys --fields chooses from",
          re.findall(r"`([a-z]+)`", between(readme, "separated by commas, from ", "; `seed`")),
          [f for f in FIELDS if f not in ("format", "seed")])

    check("labirint-gen(1): the kinds of ends in the synopsis",
          f".BR {' | '.join(roff(e) for e in ENDS)} ]" in gen)
    names("labirint-gen(1): --algorithm",
          roff_bold(between(gen, '.BI \\-\\-algorithm " name"', "\n.TP")), ALGORITHMS)
    names("labirint-gen(1): --ends", roff_bold(between(gen, '.BI \\-\\-ends " kind"', "\n.TP")),
          ENDS)
    names("labirint-gen(1): --maximize",
          roff_bold(between(gen, '.BI \\-\\-maximize " metric"', "\n.TP")), METRICS)
    names("labirint-gen(1): --fields",
          roff_bold(between(gen, '.BI \\-\\-fields " list"', "\n.RE")), FIELDS)
    check(f"labirint-gen(1): the default size {size}",
          f"default {size}" in between(gen, '.BI \\-\\-size " W" x H', "\n.TP"))

    head = f'.BR \\-\\-search " {roff(SEARCHES[0])}" | ' + " | ".join(roff(s) for s in SEARCHES[1:])
    check("labirint-view(1): the searches --search takes", head + "\n" in view)
    names("labirint-view(1): --search", roff_bold(between(view, head, "\n.TP")), SEARCHES)
    names("labirint-view(1): the keys of --json's searches",
          roff_bold(between(view, "an object keyed\n", "each search run")), SEARCHES)
    for page, text, golden in (("labirint-gen(1)", gen, "gen/out/help.txt"),
                               ("labirint-view(1)", view, "view/out/help.txt")):
        missing = [o for o in usage_options(golden) if o not in synopsis_options(text)]
        check(f"{page}: the synopsis names every option of the usage", missing == [],
              f"  missing: {missing}")
    searches = re.findall(r"^\.RB \[ \\-\\-search\n\.BR (.*) \]$",
                          between(view, ".SH SYNOPSIS\n", ".SH "), re.M)
    check("labirint-view(1): the synopsis's --search names the searches",
          searches != [] and all(s.replace("\\-", "-").split(" | ") == SEARCHES for s in searches),
          f"  it has: {searches}\n  tables: {SEARCHES}")

    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
