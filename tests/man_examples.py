#!/usr/bin/env python3
"""Runs the EXAMPLES of a man page that show a command and its output.

usage: man_examples.py PAGE PROGRAM_FOLDERS [NAME=FILE...]

In the page's EXAMPLES, a block (.EX to .EE) of "$ " command lines (a line
ending in "\\" or "|" goes on on the next) followed by lines of output shows what
the last command prints on standard output. A block of commands alone,
followed by a block that the paragraph between them says the commands
print "on standard error", shows their standard error ("as one line": the
block's lines joined by spaces). Each such example runs with sh in an
empty folder holding the files NAME (copies of FILE), PROGRAM_FOLDERS (a
list as PATH has one) before PATH, and what it prints must be what the page shows. Exits 1 when it is
not, or when the page shows no such example.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

from checks import check, failures

ROFF = [("\\-", "-"), ("\\(aq", "'"), ("\\(dq", '"'), ("\\e", "\\")]


def unroff(line):
    for escape, char in ROFF:
        line = line.replace(escape, char)
    return line


def blocks(page):
    """The EXAMPLES section's blocks: (the text before the block, its lines), in order."""
    section = page.split("\n.SH EXAMPLES\n", 1)[1].split("\n.SH ", 1)[0]
    found = []
    for before, block in re.findall(r"(.*?)\n?\.EX\n(.*?)\n\.EE\n?", section, re.S):
        found.append((unroff(before), [unroff(line) for line in block.split("\n")]))
    return found


def commands(lines):
    """The block's commands, continuation lines joined, and the lines after them."""
    cmds = []
    rest = list(lines)
    while rest and rest[0].startswith("$ "):
        cmd = rest.pop(0)[2:]
        while cmd.endswith(("\\", "|")) and rest:
            cmd = cmd.removesuffix("\\").rstrip() + " " + rest.pop(0).strip()
        cmds.append(cmd)
    return cmds, rest


def examples(page):
    """(commands, stream, the text shown) for each example that shows output."""
    shown = []
    found = blocks(page)
    for i, (_, lines) in enumerate(found):
        cmds, rest = commands(lines)
        if not cmds:
            continue
        if rest:
            shown.append((cmds, "stdout", "\n".join(rest) + "\n"))
        elif i + 1 < len(found) and "on standard error" in found[i + 1][0]:
            joiner = " " if "as one line" in found[i + 1][0] else "\n"
            shown.append((cmds, "stderr", joiner.join(found[i + 1][1]) + "\n"))
    return shown


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    page = sys.argv[1]
    programs = os.pathsep.join(os.path.abspath(d) for d in sys.argv[2].split(os.pathsep))
    files = dict(arg.split("=", 1) for arg in sys.argv[3:])
    env = dict(os.environ, PATH=programs + os.pathsep + os.environ.get("PATH", ""))
    shown = examples(open(page, encoding="utf-8").read())
    check(f"{page}: shows a command and its output", len(shown) > 0)
    for cmds, stream, text in shown:
        with tempfile.TemporaryDirectory() as work:
            for name, source in files.items():
                shutil.copyfile(source, os.path.join(work, name))
            ran = subprocess.run(["sh", "-c", "\n".join(cmds)], cwd=work, env=env,
                                 capture_output=True, timeout=120)
            got = (ran.stdout if stream == "stdout" else ran.stderr).decode("utf-8", "replace")
            check(f"{page}: {cmds[-1]} prints on {stream} what the page shows", got == text,
                  f"--- the page:\n{text}--- the program:\n{got}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
