#!/usr/bin/env python3
"""Names with control bytes on a real terminal: quoted, never obeyed.

usage: names_tmux.py VIEW GEN

In a tmux pane, after a line that must stay, labirint-view and labirint-gen
are given names and values that hold what a terminal would obey: ESC c (a
reset that clears the screen), ESC [2J (clear), an OSC that sets the
window's title, a C1 CSI (U+009B) and a right-to-left override. Each
message shows the name quoted as a shell reads it, the line before it stays
on the screen and the title is unchanged; pasted into bash, each quoted
name is the name again. Exits 77 (skipped) without tmux, unless CI is set;
1 when a check fails.
"""
import os
import shlex
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ in the source tree for the imports below
from checks import check, failures  # noqa: E402
from tmux_panes import capture, kill_server, need_tmux, new_session, tmux, wait_for_text  # noqa: E402

# Each name, and how a message shows it.
NAMES = [
    ("zz\x1bc.txt", "'zz'$'\\033''c.txt'"),
    ("a\x1b[2Jb", "'a'$'\\033''[2Jb'"),
    ("t\x1b]2;owned\x07", "'t'$'\\033'']2;owned'$'\\a'"),
    ("csi\u009b2J", "'csi'$'\\302\\233''2J'"),
    ("abc\u202etxt.exe", "'abc'$'\\342\\200\\256''txt.exe'"),
]


def pasted(shown):
    """What bash reads a quoted name as."""
    return subprocess.run(["bash", "-c", f"printf %s {shown}"], stdout=subprocess.PIPE,
                          check=False).stdout


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    view, gen = (os.path.abspath(p) for p in sys.argv[1:])
    need_tmux()
    with tempfile.TemporaryDirectory() as work:
        lines = ["echo STAYS"]
        for name, _ in NAMES:
            lines.append(f"{shlex.quote(view)} {shlex.quote(name)}")
            lines.append(f"{shlex.quote(gen)} -o {shlex.quote(name + '/maze.txt')}")
        lines.append(f"{shlex.quote(gen)} --algorithm {shlex.quote(NAMES[0][0])}")
        lines.append("echo END")
        script = f"cd {shlex.quote(work)}; " + "; ".join(lines) + "; sleep 120"
        try:
            tmux("set-option", "-g", "set-titles", "on", check=False)
            new_session("names", script, 200, 40)
            tmux("rename-window", "-t", "names", "kept")
            rows = wait_for_text("names", "END", 20)
            text = "\n".join(rows or capture("names"))
            check("the line before the messages stays on the screen", "STAYS" in text, text)
            rows = capture("names", joined=True)
            said = [row.split("лабиринт не записан: ")[1].split(" — ")[0] for row in rows
                    if "лабиринт не записан: " in row]  # the name, before the reason
            for (name, shown), gen_shown in zip(NAMES, said + [""] * len(NAMES)):
                check(f"labirint-view: {shown} quoted", shown in text, text)
                check(f"labirint-gen: {gen_shown} quoted, the name and /maze.txt pasted back",
                      pasted(gen_shown) == (name + "/maze.txt").encode(), text)
            title = tmux("display-message", "-p", "-t", "names", "#{pane_title}").strip()
            check("the title is not set by a name", "owned" not in title, title)
            for name, shown in NAMES:
                check(f"{shown} pasted into bash is the name", pasted(shown) == name.encode())
        finally:
            kill_server()
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
