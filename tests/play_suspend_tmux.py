#!/usr/bin/env python3
"""Ctrl-Z and fg, again and again, with the player started by bash and through sh -c.

usage: play_suspend_tmux.py EXE MAZE [TRIES]

In an interactive bash in tmux, starts labirint-view --play MAZE directly
and through sh -c (whose shell stops first and hands the terminal back to
bash before the player has stopped), then Ctrl-Z, fg and q, TRIES times each
(50 by default): every fg must bring the player back, paused, with its keys
one by one, and q must end it with status 0. 77 (skipped) without tmux,
unless CI is set; 1 when a check fails.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import check, failures  # noqa: E402
from tmux_panes import (capture, kill_server, need_tmux, new_session, tmux,  # noqa: E402
                        wait_for_text)

SESSION = "suspend"


def player_state(exe):
    """The state letter of the running player (R, S, T...), or None when there is none."""
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                args = f.read().split(b"\0")
            with open(f"/proc/{pid}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        if args[0] == exe.encode() and b"--play" in args:
            return stat[stat.rindex(")") + 2]
    return None


def wait_state(exe, states, seconds):
    """Waits until the player's state is one of states; returns it, or the last seen."""
    end = time.time() + seconds
    state = player_state(exe)
    while time.time() < end and state not in states:
        time.sleep(0.05)
        state = player_state(exe)
    return state


def attempt(exe, line):
    """One run of line: Ctrl-Z, fg, q. Returns what went wrong, or None."""
    tmux("send-keys", "-t", SESSION, "clear; " + line, "Enter")
    if wait_for_text(SESSION, "на проход", 10) is None:
        return "the player did not start"
    tmux("send-keys", "-t", SESSION, "C-z")
    state = wait_state(exe, ("T",), 10)
    if state != "T":
        return f"Ctrl-Z: the player is not stopped (state {state})"
    # The shell's "Stopped" may be drawn before the player leaves its screen, and so be hidden.
    end = time.time() + 10
    while time.time() < end and tmux("display-message", "-p", "-t", SESSION,
                                     "#{alternate_on}").strip() != "0":
        time.sleep(0.05)
    tmux("send-keys", "-t", SESSION, "clear; fg", "Enter")
    if wait_for_text(SESSION, "пауза", 20) is None:
        return f"fg: the player did not come back (state {player_state(exe)})"
    tmux("send-keys", "-t", SESSION, "q")
    if wait_state(exe, (None,), 20) is not None:  # a sanitized build's exit is slow when loaded
        return "q: the player goes on"
    time.sleep(0.1)  # the shell's prompt, before the next keys
    tmux("send-keys", "-t", SESSION, "clear; echo \"status=$?\"", "Enter")
    if wait_for_text(SESSION, "status=0", 5) is None:
        return "q: no status 0"
    return None


def recover():
    """Brings a stuck player back and ends it, so that the next try starts afresh."""
    for keys in (["C-z"], ["clear; fg", "Enter"], ["q"], ["C-c"]):
        tmux("send-keys", "-t", SESSION, *keys)
        time.sleep(0.5)
    tmux("send-keys", "-t", SESSION, "kill -9 %1 2>/dev/null; clear", "Enter")
    time.sleep(0.5)
    tmux("send-keys", "-t", SESSION, "stty sane; clear", "Enter")
    time.sleep(0.5)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    exe, maze = (os.path.abspath(p) for p in sys.argv[1:3])
    tries = int(sys.argv[3]) if len(sys.argv) == 4 else 50
    need_tmux()
    play = f"'{exe}' --play '{maze}' --pass-ms 60000"
    try:
        new_session(SESSION, "env PS1='$ ' LC_ALL=C.UTF-8 LANGUAGE= bash --norc --noprofile -i",
                    width=100, height=30)
        wait_for_text(SESSION, "$")
        for what, line in (("bash", play), ("sh -c", f"sh -c \"{play}\"")):
            faults = []
            for i in range(tries):
                fault = attempt(exe, line)
                if fault is not None:
                    faults.append(f"try {i + 1}: {fault}")
                    recover()
            check(f"{what}: Ctrl-Z and fg {tries} times, the player back each time", not faults,
                  "\n".join(faults[:5]) + "\n" + "\n".join(capture(SESSION)))
    finally:
        kill_server()
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
