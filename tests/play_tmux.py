#!/usr/bin/env python3
"""Drives labirint-view --play in tmux and checks what the terminal shows.

usage: play_tmux.py EXE MAZE NO_ROUTE_MAZE

Runs the player on MAZE in a detached tmux session (a server of its own),
sends keys and reads the pane back with capture-pane: the maze and the
status line of each pass are those `EXE --replay MAZE --pass N` prints;
n, right, b, left, End, Home, space, + and - do what they say; it plays by
itself and holds on the last pass; q and Ctrl-C end it with the terminal
restored (normal screen, cursor shown, echo and canonical mode back); a
closed terminal ends it; a terminal too small is refused; NO_COLOR drops
the colours. Exits 77 (skipped) without tmux, unless CI is set; 1 when a
check fails.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from checks import check, failures

SOCKET = f"labirint-play-{os.getpid()}"


def tmux(*args, check=True):
    return subprocess.run(["tmux", "-L", SOCKET, "-f", "/dev/null", *args], check=check,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE).stdout.decode()


def pane(session, colours=False):
    return tmux("capture-pane", "-p", *(["-e"] if colours else []), "-t", session).split("\n")


def start(session, command, width=80, height=24, env=""):
    """Runs command in a shell that reports its status and the tty modes after it."""
    script = (f"trap 'echo INT' INT; {env} {command}; echo \"status $?\"; "
              "stty -a | tr ' ;' '\\n\\n' | grep -x -e '-*icanon' -e '-*echo'; sleep 120")
    tmux("new-session", "-d", "-s", session, "-x", str(width), "-y", str(height), "sh", "-c",
         script)


def wait_for(session, text, seconds=5):
    """Waits until the pane shows text; returns the pane's lines, or None."""
    end = time.time() + seconds
    while time.time() < end:
        lines = pane(session)
        if any(text in line for line in lines):
            return lines
        time.sleep(0.05)
    return None


def replay(exe, maze, k):
    out = subprocess.run([exe, "--replay", maze, "--pass", str(k)], stdout=subprocess.PIPE,
                         check=False).stdout.decode().split("\n")[:-1]
    return out[:-1], out[-1]


def frame_shown(session, exe, maze, k, what):
    """Checks that the pane shows pass k: its rows, and its status line (the
    player pads the numbers to one width)."""
    rows, status = replay(exe, maze, k)
    want = " ".join(status.split(". ")[0].split())  # the result goes on the next line
    end = time.time() + 5
    lines = pane(session)
    while time.time() < end:
        if len(lines) > len(rows) and " ".join(lines[len(rows)].split()) == want:
            break
        time.sleep(0.05)
        lines = pane(session)
    check(f"{what}: pass {k}", lines[:len(rows)] == rows and
          " ".join(lines[len(rows)].split()) == want, "\n".join(lines))
    return lines


def restored(session, what, status):
    lines = wait_for(session, f"status {status}")
    check(f"{what}: exits with status {status}", lines is not None, "\n".join(pane(session)))
    time.sleep(0.2)
    lines = pane(session)
    check(f"{what}: echo and canonical mode back", "icanon" in lines and "echo" in lines,
          "\n".join(lines))
    state = tmux("display-message", "-p", "-t", session, "#{alternate_on} #{cursor_flag}")
    check(f"{what}: normal screen, cursor shown", state.strip() == "0 1", state)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    exe, maze, no_route = (os.path.abspath(a) for a in sys.argv[1:])
    if shutil.which("tmux") is None:
        print("no tmux on PATH")
        sys.exit(1 if os.environ.get("CI") else 77)
    try:
        # Keys, at a pass a minute: nothing moves but what the keys move.
        start("keys", f"'{exe}' --play '{maze}' --pass-ms 60000")
        frame_shown("keys", exe, maze, 0, "start")
        for key, k in (("n", 1), ("Right", 2), ("b", 1), ("Left", 0), ("End", 16), ("Home", 0)):
            tmux("send-keys", "-t", "keys", key)
            frame_shown("keys", exe, maze, k, f"key {key}")
        tmux("send-keys", "-t", "keys", "End")
        lines = frame_shown("keys", exe, maze, 16, "End again")
        check("End: the route found", lines is not None and "Маршрут найден, длина 13" in
              "\n".join(lines))
        tmux("send-keys", "-t", "keys", "+")
        check("+: twice as fast", wait_for("keys", "скорость: 30000 мс") is not None)
        tmux("send-keys", "-t", "keys", "-", "-")
        check("-: slower, down to a minute", wait_for("keys", "скорость: 60000 мс") is not None)
        # n and b pause; space plays again, and pauses again.
        tmux("send-keys", "-t", "keys", "Home")
        check("paused after n and b", wait_for("keys", "на проход · пауза") is not None)
        tmux("send-keys", "-t", "keys", "Space")
        lines = wait_for("keys", "Скорость: 60000 мс на проход")
        time.sleep(0.2)
        check("space: plays", not any(l.startswith("Скорость") and "пауза" in l
                                      for l in pane("keys")), "\n".join(pane("keys")))
        tmux("send-keys", "-t", "keys", "Space")
        check("space: pauses", wait_for("keys", "на проход · пауза") is not None)
        tmux("send-keys", "-t", "keys", "q")
        restored("keys", "q", 0)

        # Playing by itself, to the last pass, and holding there until q.
        start("plays", f"'{exe}' --play '{maze}' --pass-ms 20")
        lines = wait_for("plays", "Проход 16 из 16")
        time.sleep(0.5)
        check("plays to the last pass and holds", lines is not None and
              wait_for("plays", "Проход 16 из 16", 0.2) is not None and
              wait_for("plays", "status", 0.2) is None)
        tmux("send-keys", "-t", "plays", "q")
        restored("plays", "q after the last pass", 0)

        # Ctrl-C in the middle.
        start("ctrl_c", f"'{exe}' --play '{maze}' --pass-ms 60000")
        wait_for("ctrl_c", "Проход  0 из 16")
        tmux("send-keys", "-t", "ctrl_c", "C-c")
        check("Ctrl-C: the shell sees SIGINT", wait_for("ctrl_c", "INT") is not None)
        restored("ctrl_c", "Ctrl-C", 130)

        # A search that runs out: status 1 after q.
        start("none", f"'{exe}' --play '{no_route}' --pass-ms 10")
        check("no route: said at the last pass", wait_for("none", "Маршрута нет") is not None)
        tmux("send-keys", "-t", "none", "q")
        restored("none", "q on a search with no route", 1)

        # Colours, and none with NO_COLOR.
        start("colour", f"'{exe}' --play '{maze}' --pass-ms 60000")
        wait_for("colour", "Проход")
        coloured = "\n".join(pane("colour", colours=True))
        check("colours: walls grey, start green, finish red",
              "\x1b[90m#" in coloured and "\x1b[31m<" in coloured and "\x1b[96m@" in coloured,
              repr(coloured[:400]))
        start("plain", f"'{exe}' --play '{maze}' --pass-ms 60000", env="NO_COLOR=1")
        wait_for("plain", "Проход")
        plain = "\n".join(pane("plain", colours=True))
        check("NO_COLOR: no colours", "\x1b[3" not in plain and "\x1b[9" not in plain,
              repr(plain[:400]))

        # A terminal too small for the maze (8 by 6, and three lines).
        start("small", f"'{exe}' --play '{maze}'", width=40, height=8)
        lines = wait_for("small", "status 2")
        check("too small: refused", lines is not None and
              "терминал мал для лабиринта" in "".join(lines), "\n".join(pane("small")))

        # A closed terminal: the player ends.
        with tempfile.TemporaryDirectory() as work:
            pid_file = os.path.join(work, "pid")
            tmux("new-session", "-d", "-s", "closed", "-x", "80", "-y", "24", "sh", "-c",
                 f"echo $$ > '{pid_file}'; exec '{exe}' --play '{maze}' --pass-ms 60000")
            wait_for("closed", "Проход")
            pid = int(open(pid_file).read())
            tmux("kill-session", "-t", "closed")
            gone = False
            for _ in range(50):
                try:
                    os.kill(pid, 0)
                except ProcessLookupError:
                    gone = True
                    break
                time.sleep(0.05)
            check("closed terminal: the player ends", gone)
    finally:
        tmux("kill-server", check=False)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
