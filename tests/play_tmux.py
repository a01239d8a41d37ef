#!/usr/bin/env python3
"""Drives labirint-view --play in tmux and checks what the terminal shows.

usage: play_tmux.py EXE MAZE NO_ROUTE_MAZE

Runs the player on MAZE in a detached tmux session (a server of its own),
sends keys and reads the pane back with capture-pane: the maze and the
status line of each pass are those `EXE --replay MAZE --pass N` prints,
but that the start keeps its ">" (the solver's grid has "*" there);
n, right, b, left, End, Home, space, + and - do what they say (space on
the last pass plays again from pass 0, + stops at 1 ms); it plays by itself
and holds on the last pass; q, Esc and Ctrl-C end it with the terminal
restored (normal screen, cursor shown, echo and canonical mode back);
Ctrl-Z stops it with the terminal restored and fg takes it again, paused on
the same pass (stty -a the same before, while stopped and after); a closed
terminal ends it; a terminal too small says so; each cell is a block of its
colour from pictures.h's palette (24-bit, or the nearest of 256), the finish,
a walled-off dead end, the trail and a wall apart; NO_COLOR drops the
colours and shows dead ends as "x"; TERM=dumb is refused as a terminal that
cannot draw; a maze without a start or a finish, or with two starts, says so
beside the speed; a BFS says "шаг";
--play - reads the maze from a pipe and the keys from the terminal. Exits
77 (skipped) without tmux, unless CI is set; 1 when a check fails.
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree for the imports below
from checks import check, failures  # noqa: E402
from tmux_panes import (capture, kill_server, need_tmux, new_session, tmux,  # noqa: E402
                        wait_for_text)


def palette():
    """The palette's colours by name (WALL, FINISH, ...), as pictures.h has them, in RGB."""
    header = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pictures",
                          "pictures.h")
    found = re.findall(r'COLOUR_(\w+) = "#(\w{6})"', open(header, encoding="utf-8").read())
    return {name: tuple(int(v[i:i + 2], 16) for i in (0, 2, 4)) for name, v in found}


def cells(session):
    """The pane as rows of (character, foreground, background), the colours
    as capture-pane -e gives them: an (r, g, b), ("256", n) or None (the
    terminal's own)."""
    rows, fg, bg = [], None, None
    for line in capture(session, colours=True):  # the colours go on from line to line
        row = []
        for m in re.finditer(r"\x1b\[([0-9;]*)m|(.)", line):
            if m.group(2) is not None:
                row.append((m.group(2), fg, bg))
                continue
            codes = [int(c) for c in m.group(1).split(";") if c] or [0]
            while codes:
                c = codes.pop(0)
                if c in (38, 48) and codes and codes[0] == 2:
                    colour, codes = tuple(codes[1:4]), codes[4:]
                elif c in (38, 48) and codes and codes[0] == 5:
                    colour, codes = ("256", codes[1]), codes[2:]
                elif c in (0, 39, 49):
                    fg, bg = (None if c in (0, 39) else fg), (None if c in (0, 49) else bg)
                    continue
                else:
                    continue
                if c == 38:
                    fg = colour
                else:
                    bg = colour
        rows.append(row)
    return rows


def run_reporting_modes(session, command, width=80, height=24, env=""):
    """Runs command in a shell that reports its status and the tty modes after it."""
    script = (f"trap 'echo INT' INT; {env} {command}; echo \"status $?\"; "
              "stty -a | tr ' ;' '\\n\\n' | grep -x -e '-*icanon' -e '-*echo'; sleep 120")
    new_session(session, script, width, height)


def replay(exe, maze, k):
    out = subprocess.run([exe, "--replay", maze, "--pass", str(k)], stdout=subprocess.PIPE,
                         check=False).stdout.decode().split("\n")[:-1]
    return out[:-1], out[-1]


def start_kept(exe, maze, rows):
    """The rows of a pass as the player shows them: the start, where the search stood at pass
    0, keeps its ">" when the search is not on it (the solver's grid, as --replay prints it,
    has "*" there)."""
    first, _ = replay(exe, maze, 0)
    y, x = [(y, row.index("@")) for y, row in enumerate(first) if "@" in row][0]
    if rows[y][x] != "@":
        rows = rows[:y] + [rows[y][:x] + ">" + rows[y][x + 1:]] + rows[y + 1:]
    return rows


def frame_shown(session, exe, maze, k, what):
    """Checks that the pane shows pass k: its rows, the start kept, and its status line (the
    player pads the numbers to one width)."""
    rows, status = replay(exe, maze, k)
    rows = start_kept(exe, maze, rows)
    want = " ".join(status.split(". ")[0].split())  # the result goes on the next line
    end = time.time() + 5
    lines = capture(session)
    while time.time() < end:
        if len(lines) > len(rows) and " ".join(lines[len(rows)].split()) == want:
            break
        time.sleep(0.05)
        lines = capture(session)
    check(f"{what}: pass {k}", lines[:len(rows)] == rows and
          " ".join(lines[len(rows)].split()) == want, "\n".join(lines))
    return lines


def restored(session, what, status):
    lines = wait_for_text(session, f"status {status}")
    check(f"{what}: exits with status {status}", lines is not None, "\n".join(capture(session)))
    time.sleep(0.2)
    lines = capture(session)
    check(f"{what}: echo and canonical mode back", "icanon" in lines and "echo" in lines,
          "\n".join(lines))
    state = tmux("display-message", "-p", "-t", session, "#{alternate_on} #{cursor_flag}")
    check(f"{what}: normal screen, cursor shown", state.strip() == "0 1", state)


def job_control(exe, maze):
    """Ctrl-Z, fg and q in an interactive shell: stty -a the same before,
    while stopped and after; the screen redrawn, paused, after fg."""
    with tempfile.TemporaryDirectory() as work:
        new_session("jobs", "env PS1='$ ' bash --norc --noprofile -i")
        wait_for_text("jobs", "$")
        before, during, after = (os.path.join(work, n) for n in ("before", "during", "after"))
        tmux("send-keys", "-t", "jobs", f"stty -a > {before}", "Enter")
        tmux("send-keys", "-t", "jobs", f"'{exe}' --play '{maze}' --pass-ms 60000", "Enter")
        frame_shown("jobs", exe, maze, 0, "job control: started")
        tmux("send-keys", "-t", "jobs", "n", "n")
        frame_shown("jobs", exe, maze, 2, "job control: two passes on")
        tmux("send-keys", "-t", "jobs", "C-z")
        check("Ctrl-Z: the shell sees it stopped", wait_for_text("jobs", "Stopped") is not None,
              "\n".join(capture("jobs")))
        state = tmux("display-message", "-p", "-t", "jobs", "#{alternate_on} #{cursor_flag}")
        check("Ctrl-Z: normal screen, cursor shown", state.strip() == "0 1", state)
        tmux("send-keys", "-t", "jobs", f"stty -a > {during}; echo stty-done", "Enter")
        wait_for_text("jobs", "stty-done")
        tmux("send-keys", "-t", "jobs", "clear; fg", "Enter")
        frame_shown("jobs", exe, maze, 2, "fg: the same pass, redrawn")
        check("fg: paused", wait_for_text("jobs", "на проход · пауза") is not None,
              "\n".join(capture("jobs")))
        state = tmux("display-message", "-p", "-t", "jobs", "#{alternate_on} #{cursor_flag}")
        check("fg: alternate screen, cursor hidden", state.strip() == "1 0", state)
        tmux("send-keys", "-t", "jobs", "n")
        frame_shown("jobs", exe, maze, 3, "fg: keys one by one again (raw mode)")
        tmux("send-keys", "-t", "jobs", "q")
        time.sleep(0.3)
        tmux("send-keys", "-t", "jobs", f"echo \"status $?\"; stty -a > {after}", "Enter")
        check("fg, q: status 0", wait_for_text("jobs", "status 0") is not None, "\n".join(capture("jobs")))
        time.sleep(0.3)
        texts = [open(f).read() if os.path.exists(f) else "" for f in (before, during, after)]
        check("Ctrl-Z, fg, q: stty -a the same before, while stopped and after",
              texts[0] != "" and texts[0] == texts[1] == texts[2], "\n---\n".join(texts))


def arguments(doc):
    """The three paths of the command line, made absolute; exits with the
    usage (doc) when they are not three, and skips (77) without tmux, unless
    CI is set."""
    if len(sys.argv) != 4:
        sys.exit(doc)
    need_tmux()
    return [os.path.abspath(a) for a in sys.argv[1:]]


def main():
    exe, maze, no_route = arguments(__doc__)
    try:
        # Keys, at a pass a minute: nothing moves but what the keys move.
        run_reporting_modes("keys", f"'{exe}' --play '{maze}' --pass-ms 60000")
        frame_shown("keys", exe, maze, 0, "start")
        for key, k in (("n", 1), ("Right", 2), ("b", 1), ("Left", 0), ("End", 16), ("Home", 0)):
            tmux("send-keys", "-t", "keys", key)
            frame_shown("keys", exe, maze, k, f"key {key}")
        tmux("send-keys", "-t", "keys", "End")
        lines = frame_shown("keys", exe, maze, 16, "End again")
        check("End: the route found", lines is not None and "Маршрут найден, длина 13" in
              "\n".join(lines))
        tmux("send-keys", "-t", "keys", "+")
        check("+: twice as fast", wait_for_text("keys", "скорость: 30000 мс") is not None)
        tmux("send-keys", "-t", "keys", "-", "-")
        check("-: slower, down to a minute", wait_for_text("keys", "скорость: 60000 мс") is not None)
        # n and b pause; space plays again, and pauses again.
        tmux("send-keys", "-t", "keys", "Home")
        check("paused after n and b", wait_for_text("keys", "на проход · пауза") is not None)
        tmux("send-keys", "-t", "keys", "Space")
        lines = wait_for_text("keys", "Скорость: 60000 мс на проход")
        time.sleep(0.2)
        check("space: plays", not any(l.startswith("Скорость") and "пауза" in l
                                      for l in capture("keys")), "\n".join(capture("keys")))
        tmux("send-keys", "-t", "keys", "Space")
        check("space: pauses", wait_for_text("keys", "на проход · пауза") is not None)
        tmux("send-keys", "-t", "keys", "q")
        restored("keys", "q", 0)

        # Playing by itself, to the last pass, and holding there until q.
        run_reporting_modes("plays", f"'{exe}' --play '{maze}' --pass-ms 20")
        lines = wait_for_text("plays", "Проход 16 из 16")
        time.sleep(0.5)
        check("plays to the last pass and holds", lines is not None and
              wait_for_text("plays", "Проход 16 из 16", 0.2) is not None and
              wait_for_text("plays", "status", 0.2) is None)
        tmux("send-keys", "-t", "plays", "q")
        restored("plays", "q after the last pass", 0)

        # Ctrl-C in the middle.
        run_reporting_modes("ctrl_c", f"'{exe}' --play '{maze}' --pass-ms 60000")
        wait_for_text("ctrl_c", "Проход  0 из 16")
        tmux("send-keys", "-t", "ctrl_c", "C-c")
        check("Ctrl-C: the shell sees SIGINT", wait_for_text("ctrl_c", "INT") is not None)
        restored("ctrl_c", "Ctrl-C", 130)

        # Every other signal that ends a program gives the terminal back too, and the shell
        # sees the signal's status; the player's process is the pane's shell's only child.
        for sig, status in (("USR1", 138), ("ALRM", 142), ("PIPE", 141)):
            session = f"sig_{sig.lower()}"
            run_reporting_modes(session, f"'{exe}' --play '{maze}' --pass-ms 60000")
            wait_for_text(session, "Проход  0 из 16")
            shell = tmux("display-message", "-p", "-t", session, "#{pane_pid}").strip()
            for child in subprocess.run(["pgrep", "-P", shell], stdout=subprocess.PIPE,
                                        check=False).stdout.split():
                os.kill(int(child), getattr(signal, f"SIG{sig}"))
            restored(session, f"SIG{sig}", status)

        # Ctrl-C ignored when the player starts (trap '' INT) stays ignored; q still quits.
        run_reporting_modes("int_ignored", f"(trap '' INT; exec '{exe}' --play '{maze}' "
                            "--pass-ms 60000)")
        wait_for_text("int_ignored", "Проход  0 из 16")
        tmux("send-keys", "-t", "int_ignored", "C-c")
        time.sleep(0.5)
        check("Ctrl-C ignored at the start: still playing",
              wait_for_text("int_ignored", "status", 0.2) is None,
              "\n".join(capture("int_ignored")))
        tmux("send-keys", "-t", "int_ignored", "q")
        restored("int_ignored", "q after an ignored Ctrl-C", 0)

        # A search that runs out: status 1 after q.
        run_reporting_modes("none", f"'{exe}' --play '{no_route}' --pass-ms 10")
        check("no route: said at the last pass", wait_for_text("none", "Маршрута нет") is not None)
        tmux("send-keys", "-t", "none", "q")
        restored("none", "q on a search with no route", 1)

        # Colours: each cell a block of the palette's colour, the glyph on it.
        run_reporting_modes("colour", f"'{exe}' --play '{maze}' --pass-ms 60000", env="COLORTERM=truecolor")
        wait_for_text("colour", "Проход")
        tmux("send-keys", "-t", "colour", "End")
        wait_for_text("colour", "Проход 16 из 16")
        shown = cells("colour")
        colours = palette()
        # The last pass: a wall, the trail, a walled-off dead end, the finish, the current cell.
        for (y, x), glyph, name in (((0, 0), "#", "WALL"), ((1, 2), "*", "TRAIL"),
                                    ((2, 1), "#", "DEAD"), ((4, 7), "<", "FINISH"),
                                    ((4, 6), "@", "CURRENT")):
            check(f"colours: {name.lower()} as a block of its colour",
                  shown[y][x][0] == glyph and shown[y][x][2] == colours[name], repr(shown[y][x]))
        check("colours: finish, walled-off dead end, trail and wall all differ",
              len({shown[y][x][2] for y, x in ((4, 7), (2, 1), (1, 2), (0, 0))}) == 4)
        far = sum((a - b) ** 2 for a, b in zip(colours["DEAD"], colours["FINISH"])) ** 0.5
        check("colours: a walled-off dead end far from the finish's colour", far >= 80, str(far))
        tmux("send-keys", "-t", "colour", "q")
        # Without COLORTERM=truecolor: the nearest of the 256 colours, still four.
        run_reporting_modes("colour256", f"'{exe}' --play '{maze}' --pass-ms 60000", env="COLORTERM=")
        wait_for_text("colour256", "Проход")
        tmux("send-keys", "-t", "colour256", "End")
        wait_for_text("colour256", "Проход 16 из 16")
        shown = cells("colour256")
        kinds = [shown[y][x][2] for y, x in ((4, 7), (2, 1), (1, 2), (0, 0))]
        check("256 colours: finish, walled-off dead end, trail and wall all differ",
              len(set(kinds)) == 4 and all(k and k[0] == "256" for k in kinds), repr(kinds))
        tmux("send-keys", "-t", "colour256", "q")

        # NO_COLOR: no colours; a walled-off dead end "x", the trail "*".
        run_reporting_modes("plain", f"'{exe}' --play '{maze}' --pass-ms 60000", env="NO_COLOR=1")
        wait_for_text("plain", "Проход")
        tmux("send-keys", "-t", "plain", "End")
        lines = wait_for_text("plain", "Проход 16 из 16")
        plain = "\n".join(capture("plain", colours=True))
        check("NO_COLOR: no colours", "\x1b[3" not in plain and "\x1b[4" not in plain and
              "\x1b[9" not in plain, repr(plain[:400]))
        check("NO_COLOR: dead ends as x, the trail as *, the start as >", lines is not None and
              lines[2] == "#x*#*#*#" and lines[4] == "#x***#@<" and lines[1].startswith("#>*"),
              "\n".join(lines or []))
        tmux("send-keys", "-t", "plain", "q")

        # TERM=dumb: a terminal that cannot draw, refused as such, not as no terminal.
        run_reporting_modes("dumb", f"'{exe}' --play '{maze}'", env="TERM=dumb")
        lines = wait_for_text("dumb", "status 2")
        said = " ".join(lines or [])
        check("TERM=dumb: refused, the terminal cannot draw", "(TERM=dumb)" in said and
              "не понимает" in said and "не терминал" not in said, "\n".join(capture("dumb")))

        # A maze without a start, without a finish, or with two: the speed line says so.
        mazes = os.path.dirname(no_route)
        for name, said in (("no_start", "старта «>» нет, поиск с 0 0"),
                           ("no_finish", "финиша «<» нет"),
                           ("two_starts", "стартов «>»: 2, поиск с 1 5")):
            run_reporting_modes(name, f"'{exe}' --play '{mazes}/{name}.txt' --pass-ms 60000")
            lines = wait_for_text(name, said)
            check(f"{name}: said beside the speed", lines is not None and
                  any(l.startswith("Скорость") and said in l for l in lines),
                  "\n".join(capture(name)))
            tmux("send-keys", "-t", name, "q")

        # Neither a start nor a finish, at 80 columns on the last pass: the speed stays beside
        # the whole note.
        with tempfile.TemporaryDirectory() as work:
            bare = os.path.join(work, "bare.txt")
            with open(bare, "w", encoding="utf-8") as f:
                f.write("#######\n#     #\n# ### #\n#     #\n#######\n")
            run_reporting_modes("bare", f"'{exe}' --play '{bare}' --pass-ms 60000", width=80)
            wait_for_text("bare", "Проход 0 из 1")
            tmux("send-keys", "-t", "bare", "End")
            lines = wait_for_text("bare", "Маршрута нет")
            check("no start nor finish at 80 columns: the speed kept beside the note",
                  lines is not None and any("60000 мс" in l and
                                            "старта «>» нет, поиск с 0 0; финиша «<» нет" in l
                                            for l in lines), "\n".join(capture("bare")))
            tmux("send-keys", "-t", "bare", "q")
            wait_for_text("bare", "status 0")

        # Esc alone quits; a sequence (an arrow) does not.
        run_reporting_modes("esc", f"'{exe}' --play '{maze}' --pass-ms 60000")
        wait_for_text("esc", "Проход  0 из 16")
        tmux("send-keys", "-t", "esc", "Right")
        frame_shown("esc", exe, maze, 1, "an arrow is not Esc")
        tmux("send-keys", "-t", "esc", "Escape")
        restored("esc", "Esc", 0)

        # Space on the last pass plays again from pass 0.
        run_reporting_modes("again", f"'{exe}' --play '{maze}' --pass-ms 60000")
        wait_for_text("again", "Проход  0 из 16")
        tmux("send-keys", "-t", "again", "End")
        frame_shown("again", exe, maze, 16, "End before space")
        tmux("send-keys", "-t", "again", "Space")
        frame_shown("again", exe, maze, 0, "space on the last pass")
        check("space on the last pass: plays", wait_for_text("again", "Скорость: 60000 мс на проход")
              is not None and wait_for_text("again", "на проход · пауза", 0.3) is None, "\n".join(capture("again")))
        tmux("send-keys", "-t", "again", "q")

        # The speed: never below 1 ms, in whole milliseconds.
        run_reporting_modes("fast", f"'{exe}' --play '{maze}' --pass-ms 2", width=100)
        wait_for_text("fast", "Маршрут найден")
        tmux("send-keys", "-t", "fast", "+", "+", "+")
        time.sleep(0.3)
        check("+: stops at 1 ms", wait_for_text("fast", "скорость: 1 мс на проход") is not None,
              "\n".join(capture("fast")))
        tmux("send-keys", "-t", "fast", "-")
        check("-: 2 ms again", wait_for_text("fast", "скорость: 2 мс на проход") is not None)
        tmux("send-keys", "-t", "fast", "q")

        # BFS: every line the player writes says "шаг", none "проход".
        run_reporting_modes("bfs", f"'{exe}' --play '{maze}' --search bfs --pass-ms 60000")
        wait_for_text("bfs", "Шаг")
        for key in ("n", "End"):
            tmux("send-keys", "-t", "bfs", key)
            time.sleep(0.3)
            text = "\n".join(capture("bfs")).lower()
            check(f"BFS after {key}: шаг, never проход", "шаг" in text and "проход" not in text,
                  text)
        tmux("send-keys", "-t", "bfs", "q")

        # The maze from standard input: the keys come from the terminal.
        run_reporting_modes("stdin", f"cat '{maze}' | '{exe}' --play - --pass-ms 60000")
        frame_shown("stdin", exe, maze, 0, "--play -")
        tmux("send-keys", "-t", "stdin", "n")
        frame_shown("stdin", exe, maze, 1, "--play -: n from the terminal")
        tmux("send-keys", "-t", "stdin", "q")
        restored("stdin", "--play -: q", 0)

        # Ctrl-Z gives the terminal back, fg takes it again, paused on the same pass.
        job_control(exe, maze)

        # A terminal too small for the maze even two rows a line and its
        # three status lines: said on the screen, and q still quits.
        run_reporting_modes("small", f"'{exe}' --play '{maze}'", width=30, height=5)
        check("too small: said on the screen",
              wait_for_text("small", "Терминал мал: нужно 9 на 6") is not None,
              "\n".join(capture("small")))
        tmux("send-keys", "-t", "small", "q")
        restored("small", "q on a terminal too small", 0)

        # A closed terminal (the pane killed: SIGHUP): the player ends.
        with tempfile.TemporaryDirectory() as work:
            pid_file = os.path.join(work, "pid")
            new_session("closed",
                        f"echo $$ > '{pid_file}'; exec '{exe}' --play '{maze}' --pass-ms 60000")
            wait_for_text("closed", "Проход")
            pid = int(open(pid_file).read())
            tmux("kill-pane", "-t", "closed")  # SIGHUP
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
        kill_server()
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
