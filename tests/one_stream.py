#!/usr/bin/env python3
"""Two outputs on one pipe, socket or terminal by two names are one stream.

    one_stream.py MAZES LABIRINT LABIRINT_GEN LABIRINT_VIEW

A second descriptor of standard output's pipe (/dev/fd/3 with 3>&1,
/proc/self/fd/3, /dev/stderr with 2>&1), of its socket, or the terminal it
is by another name (/dev/tty, /dev/pts/N) is standard output: labirint-gen
refuses it beside the maze there, as it refuses -o - --solution -, and
writes nothing; labirint-view writes the SVG there in place of the text, as
for --svg /dev/stdout. Outputs on two pipes, on a file and a pipe, and
/dev/null twice stay apart. Linux only.
"""

import os
import pty
import shutil
import socket
import subprocess
import sys
import tempfile
import termios
import fcntl

from checks import check, failures

ENV = dict(os.environ, LC_ALL="C.UTF-8", LANGUAGE="")
GEN_ARGS = ["--seed", "1", "--size", "11x7"]

# Shell lines through bash's pipes: what, the line ($G and $V the programs), its status, and
# what the pipe must receive: "none", "svg" (the SVG alone) or "both" (maze then solution, or
# whatever two outputs there are, each whole).
PIPES = [
    ("--solution /dev/fd/3 3>&1", '"$G" $A --solution /dev/fd/3 3>&1', 2, "none"),
    ("-o - --solution /dev/fd/3 3>&1", '"$G" $A -o - --solution /dev/fd/3 3>&1', 2, "none"),
    ("-o - --svg /proc/self/fd/3 3>&1", '"$G" $A -o - --svg /proc/self/fd/3 3>&1', 2, "none"),
    ("--solution /dev/stderr 2>&1", '"$G" $A --solution /dev/stderr 2>&1', 2, "none"),
    ("view --svg /dev/fd/3 3>&1: the SVG alone", '"$V" maze.txt route.txt --svg /dev/fd/3 3>&1',
     0, "svg"),
]

# Lines whose outputs are apart: they run, status 0.
APART = [
    ("--solution on another pipe", '"$G" $A --solution /dev/fd/3 3> >(cat > sol.txt)'),
    ("--solution /dev/stderr, standard error a file", '"$G" $A --solution /dev/stderr 2> sol.txt'),
    ("-o /dev/null --solution /dev/null", '"$G" $A -o /dev/null --solution /dev/null'),
]


def shell(gen, view, work, line):
    """Runs line in bash piped into cat: its status, what cat got, and standard error."""
    script = f'{line} 2>>err.txt | cat > got.txt; echo -n "${{PIPESTATUS[0]}}"'
    if "2>&1" in line:
        script = f'{line} | cat > got.txt; echo -n "${{PIPESTATUS[0]}}"'
    env = dict(ENV, G=gen, V=view, A=" ".join(GEN_ARGS))
    for name in ("err.txt", "got.txt", "sol.txt"):
        if os.path.exists(os.path.join(work, name)):
            os.remove(os.path.join(work, name))
    status = subprocess.run(["bash", "-c", script], cwd=work, env=env, stdout=subprocess.PIPE,
                            timeout=60, check=True).stdout
    got = open(os.path.join(work, "got.txt"), "rb").read()
    err_path = os.path.join(work, "err.txt")
    err = open(err_path, "rb").read() if os.path.exists(err_path) else b""
    return int(status), got, err


def pipes(gen, view, work):
    """Two names of one pipe: refused beside the maze, the SVG alone in the viewer's case."""
    svg = subprocess.run([view, "maze.txt", "route.txt", "--svg", "-"], cwd=work, env=ENV,
                         stdout=subprocess.PIPE, check=True).stdout
    for what, line, status, want in PIPES:
        got_status, got, err = shell(gen, view, work, line)
        if "2>&1" in line:  # the refusal is on the pipe too, and nothing else
            got, err = b"", got if got.startswith(b"labirint-gen: ") and \
                got.count(b"\n") == 1 else got + b"(not the refusal alone)"
        expect = b"" if want == "none" else svg
        check(f"one pipe, {what}: status {status}, {want} on it",
              got_status == status and got == expect and (status == 0) == (b"--" not in err),
              (got_status, got[:120], err))
    for what, line in APART:
        got_status, got, err = shell(gen, view, work, line)
        check(f"apart, {what}: status 0", got_status == 0, (got_status, err))


def sockets(gen, work):
    """Standard output a socket and another descriptor of the same socket: refused; another
    socket is another stream."""
    for same in (True, False):
        ours, theirs = socket.socketpair()
        other = socket.socketpair() if not same else None
        second = os.dup(theirs.fileno()) if same else other[1].fileno()
        run = subprocess.run([gen, *GEN_ARGS, "--solution", f"/dev/fd/{second}"], cwd=work,
                             env=ENV, stdout=theirs.fileno(), stderr=subprocess.PIPE,
                             pass_fds=(second,), timeout=60, check=False)
        if same:
            os.close(second)
        theirs.close()
        ours.settimeout(5)
        data = b""
        try:
            while True:
                piece = ours.recv(65536)
                if not piece:
                    break
                data += piece
        except socket.timeout:
            pass
        ours.close()
        if other:
            other[0].close()
            other[1].close()
        if same:
            check("one socket by descriptors 1 and 3: refused, nothing written",
                  run.returncode == 2 and data == b"", (run.returncode, data[:80], run.stderr))
        else:
            check("two sockets: the maze on one, status 0", run.returncode == 0 and data != b"",
                  (run.returncode, run.stderr))


def terminal(gen, view, work):
    """Standard output a terminal and the output named by the terminal's own name, or by
    /dev/tty, which stands for it: refused beside the maze, the SVG alone for the viewer."""
    master, slave = pty.openpty()
    slave_name = os.ttyname(slave)

    def controlling():
        os.setsid()
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    cases = [
        ("gen --solution /dev/tty", [gen, *GEN_ARGS, "--solution", "/dev/tty"], 2),
        ("gen --solution " + "/dev/pts/N", [gen, *GEN_ARGS, "--solution", slave_name], 2),
        ("gen -o - --svg /dev/tty", [gen, *GEN_ARGS, "-o", "-", "--svg", "/dev/tty"], 2),
        ("view --svg /dev/tty", [view, "maze.txt", "route.txt", "--svg", "/dev/tty"], 0),
    ]
    for what, args, status in cases:
        run = subprocess.Popen(args, cwd=work, env=ENV, stdin=slave, stdout=slave,
                               stderr=subprocess.PIPE, preexec_fn=controlling)
        shown = b""
        os.set_blocking(master, False)
        err = b""
        try:
            err = run.communicate(timeout=30)[1]
        except subprocess.TimeoutExpired:
            run.kill()
            run.communicate()
        while True:
            try:
                piece = os.read(master, 65536)
            except (BlockingIOError, OSError):
                break
            if not piece:
                break
            shown += piece
        if status == 2:
            check(f"one terminal, {what}: refused, nothing shown",
                  run.returncode == 2 and shown == b"", (run.returncode, shown[:80], err))
        else:
            check(f"one terminal, {what}: the SVG alone", run.returncode == 0 and
                  shown.startswith(b"<?xml") and shown.count(b"<svg") == 1 and
                  b"\xd0" not in shown.split(b"<svg")[0], (run.returncode, shown[:80], err))
    os.close(master)
    os.close(slave)


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    mazes = sys.argv[1]
    labirint, gen, view = (os.path.abspath(p) for p in sys.argv[2:5])
    work = tempfile.mkdtemp(prefix="labirint-one-stream-")
    try:
        shutil.copy(os.path.join(mazes, "worked_example.txt"), os.path.join(work, "maze.txt"))
        subprocess.run([labirint, "maze.txt", "route.txt"], cwd=work, stdout=subprocess.DEVNULL,
                       check=True)
        pipes(gen, view, work)
        sockets(gen, work)
        terminal(gen, view, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
