#!/usr/bin/env python3
"""Every text a person reads is in the catalogue: no string literal of the
programs' code, outside text/ (the catalogue) and src/ (the solver, which
keeps its own texts), holds a word of Russian; the tests, which compare what
the programs say, are left out. A literal of one character is
syntax, not a text (the "х" that --size takes between its numbers).

    catalogue_check.py SOURCE_DIR
"""
import pathlib
import re
import sys

FOLDERS = ["cli", "grid", "pictures", "page", "view", "gen", "host", "signals", "terminal", "web", "python"]
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
COMMENT = re.compile(r"/\*.*?\*/|//[^\n]*", re.S)
CYRILLIC = re.compile("[\u0400-\u04ff]")


def strip_comments(code):
    """Return code with its comments blanked, string literals kept as they are."""
    out = []
    at = 0
    for m in re.finditer(r'"(?:[^"\\\n]|\\.)*"|' + COMMENT.pattern, code, re.S):
        out.append(code[at:m.start()])
        text = m.group(0)
        out.append(text if text.startswith('"') else re.sub(r"[^\n]", " ", text))
        at = m.end()
    out.append(code[at:])
    return "".join(out)


def main():
    root = pathlib.Path(sys.argv[1])
    faults = []
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h", ".js", ".mjs", ".py", ".html"):
                continue
            if "tests" in path.parts or re.match(r"(test_|readme_|bench|screenshot)", path.name):
                continue  # the tests compare the texts the programs say
            code = path.read_text(encoding="utf-8")
            if path.suffix in (".cpp", ".h", ".js", ".mjs"):
                code = strip_comments(code)
            for number, line in enumerate(code.splitlines(), 1):
                for m in LITERAL.finditer(line):
                    if len(m.group(1)) > 1 and CYRILLIC.search(m.group(1)):
                        faults.append(f"{path.relative_to(root)}:{number}: {m.group(0)}")
    for fault in faults:
        print(f"a text outside the catalogue (text/): {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
