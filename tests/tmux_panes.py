"""What the checks driven in tmux share: a tmux server of the script's own,
detached sessions started on it, and their panes read back and waited on."""
import os
import re
import shutil
import subprocess
import sys
import time

SOCKET = f"labirint-{os.path.splitext(os.path.basename(sys.argv[0]))[0]}-{os.getpid()}"
TMUX = ["tmux", "-u", "-L", SOCKET, "-f", "/dev/null"]  # the script's own server, no config


def tmux(*args, check=True):
    """Runs a tmux command on the script's own server; returns what it prints."""
    return subprocess.run([*TMUX, *args], check=check, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE).stdout.decode()


def need_tmux():
    """Exits 77 (skipped) when there is no tmux, or 1 under CI, which must run the check."""
    if shutil.which("tmux") is None:
        print("no tmux on PATH")
        sys.exit(1 if os.environ.get("CI") else 77)


def new_session(session, script, width=80, height=24, env=()):
    """Starts the shell command line script in a detached session of width by height
    characters, with env's "NAME=VALUE" settings."""
    settings = [arg for setting in env for arg in ("-e", setting)]
    args = ["new-session", "-d", "-s", session, "-x", str(width), "-y", str(height), *settings,
            "sh", "-c", script]
    # Killing the last session ends the server; a session asked for meanwhile reaches the
    # server as it exits and fails ("server exited unexpectedly"): ask again.
    for _ in range(20):
        run = subprocess.run([*TMUX, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             check=False)
        if run.returncode == 0 or b"server exited" not in run.stderr:
            break
        time.sleep(0.05)
    if run.returncode != 0:
        raise subprocess.CalledProcessError(run.returncode, run.args, run.stdout, run.stderr)


def capture(session, colours=False, joined=False):
    """Returns the pane's rows; with colours, their SGR sequences too; joined, a line that
    wrapped over several rows as one."""
    return tmux("capture-pane", "-p", *(["-e"] if colours else []), *(["-J"] if joined else []),
                "-t", session).split("\n")


def wait_for_text(session, text, seconds=5):
    """Waits until a row of the pane holds text; returns the pane's rows, or None."""
    end = time.time() + seconds
    while time.time() < end:
        rows = capture(session)
        if any(text in row for row in rows):
            return rows
        time.sleep(0.05)
    return None


def wait_for_match(session, pattern, seconds=20):
    """Waits until a line of the pane (wrapped rows joined) matches the regular expression
    pattern; returns the match, or None."""
    end = time.time() + seconds
    while time.time() < end:
        for line in capture(session, joined=True):
            m = re.search(pattern, line)
            if m:
                return m
        time.sleep(0.05)
    return None


def kill_server():
    """Ends the script's server and every session on it."""
    tmux("kill-server", check=False)
