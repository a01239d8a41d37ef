#!/usr/bin/env python3
"""labirint-gen's long runs stopped by a signal, and run with no thread to be had.

usage: gen_stops.py GEN

Every signal whose default ends a program and that can be caught (SIGINT,
SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU,
SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR, SIGSTKFLT, real-time ones)
stops --count as Ctrl-C does: the file holds the whole lines of a shorter
run and no part file is left; the status is the one a shell reports for
the signal (128 and its number); --best-of likewise writes the best maze of
those done. A signal ignored when the run started (nohup, trap '' INT)
stays ignored: the run goes on. A reader that goes away (| head -n 3) ends
--count quietly with SIGPIPE's status, no part file left. Ctrl-C while the
workers wait behind a pipe nobody reads ends the run once the reader reads,
with whole lines. With one process
allowed to its
user no worker thread starts, and --best-of and --count still end, on the
main thread, with the bytes of a run that had threads; this part needs root
and setpriv (the limit binds only another user) and is left out without.
Exits 1 when a check fails.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from checks import check, failures

ARGS = ["--size", "64x64", "--algorithm", "prim", "--seed", "77"]


# Each signal whose default ends a run and that can be caught (a real-time one has no name of its
# own; SIGPWR and SIGSTKFLT are Linux's).
STOPS = [signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGPIPE,
         signal.SIGALRM, signal.SIGUSR1, signal.SIGUSR2, signal.SIGXCPU, signal.SIGXFSZ,
         signal.SIGVTALRM, signal.SIGPROF, signal.SIGPOLL, signal.SIGRTMIN + 1, signal.SIGRTMAX] + \
    [getattr(signal, name) for name in ("SIGPWR", "SIGSTKFLT") if hasattr(signal, name)]


def name_of(sig):
    """The signal's name: SIGINT, or SIGRTMIN+1 for a real-time one."""
    try:
        return signal.Signals(sig).name
    except ValueError:
        return f"SIGRTMIN+{sig - signal.SIGRTMIN}"


def ended(run, what):
    """Waits for run to end; its standard error, or None (and a failure) when it goes on."""
    try:
        return run.communicate(timeout=30)[1]
    except subprocess.TimeoutExpired:
        run.kill()
        run.communicate()
        check(f"{what}: the run ends", False)
        return None


def stopped_by(gen, work, sig):
    """--count stopped part of the way by sig."""
    what = name_of(sig)
    status = 128 + sig
    name = f"set-{what}.jsonl"
    run = subprocess.Popen([gen, "--count", "100000000", *ARGS, "--jsonl", name], cwd=work,
                           stderr=subprocess.PIPE)
    time.sleep(0.5)
    run.send_signal(sig)
    err = ended(run, what)
    if err is None:
        return
    check(f"{what}: status {status}", run.returncode == status, (run.returncode, err))
    path = os.path.join(work, name)
    if not os.path.exists(path):
        check(f"{what}: the file is there", False, os.listdir(work))
        for left in os.listdir(work):
            os.remove(os.path.join(work, left))
        return
    data = open(path, "rb").read()
    done = data.count(b"\n")
    shorter = subprocess.run([gen, "--count", str(done), *ARGS, "--jsonl", "-"],
                             stdout=subprocess.PIPE, check=False).stdout
    check(f"{what}: whole lines, those of --count {done}",
          done > 0 and data.endswith(b"\n") and data == shorter)
    check(f"{what}: no part file left",
          [n for n in os.listdir(work) if ".part-" in n] == [], os.listdir(work))
    os.remove(os.path.join(work, name))


def best_of_stopped_by(gen, work, sig):
    """--best-of stopped part of the way by sig: the best of those done, written whole. Two
    threads make its 10,000 mazes in seconds, where every core would be done before the signal."""
    sig = signal.Signals(sig)
    run = subprocess.Popen([gen, "--best-of", "10000", "--jobs", "2", "--size", "128x128",
                            "--seed", "1", "-o", "best.txt"], cwd=work, stderr=subprocess.PIPE)
    time.sleep(0.5)
    run.send_signal(sig)
    err = ended(run, f"best-of {sig.name}")
    if err is None:
        return
    line = re.match(rb"labirint-gen: .*; \xd1\x82\xd0\xbe\xd1\x82 \xd0\xb6\xd0\xb5 .*: "
                    rb"labirint-gen (.*)\n$", err)
    check(f"best-of {sig.name}: status {128 + sig.value} and the line of the best",
          run.returncode == 128 + sig.value and line is not None, (run.returncode, err))
    if line is None:
        return
    again = subprocess.run([gen, *line[1].decode().split()], stdout=subprocess.PIPE, check=False)
    check(f"best-of {sig.name}: the maze written is the one the line's command makes",
          again.stdout == open(os.path.join(work, "best.txt"), "rb").read())
    check(f"best-of {sig.name}: no part file left",
          [n for n in os.listdir(work) if ".part-" in n] == [], os.listdir(work))
    os.remove(os.path.join(work, "best.txt"))


def ignored_at_start(gen, work, sig):
    """A signal ignored when the run starts stays ignored: the run goes on, then ends by
    SIGTERM."""
    sig = signal.Signals(sig)
    run = subprocess.Popen([gen, "--count", "100000000", *ARGS, "--jsonl", "ignored.jsonl"],
                           cwd=work, stderr=subprocess.PIPE,
                           preexec_fn=lambda: signal.signal(sig, signal.SIG_IGN))
    time.sleep(0.5)
    run.send_signal(sig)
    time.sleep(0.5)
    check(f"{sig.name} ignored at the start: the run goes on", run.poll() is None,
          run.returncode)
    run.send_signal(signal.SIGTERM)
    err = ended(run, f"{sig.name} ignored")
    check(f"{sig.name} ignored at the start: SIGTERM still stops it",
          run.returncode == 143, (run.returncode, err))
    os.remove(os.path.join(work, "ignored.jsonl"))


def reader_gone(gen, work):
    """The reader of the lines goes away: the run ends at once and without a word."""
    for target in ("-", "/dev/stdout"):
        run = subprocess.run(["bash", "-c", f'"$0" --count 100000000 --seed 1 --jsonl {target} | '
                              'head -n 3; echo "status ${PIPESTATUS[0]}" >&2', gen],
                             cwd=work, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             timeout=60, check=False)
        check(f"reader gone ({target}): three lines, then status 141 and not a word",
              run.stdout.count(b"\n") == 3 and run.stderr == b"status 141\n",
              (run.stdout[:200], run.stderr))
    check("reader gone: no file left", os.listdir(work) == [], os.listdir(work))


def commands_as_printed(gen, work):
    """The commands a run prints run as printed and make its lines: the rest of a stopped
    --count with its --fields, and the whole run again from a drawn first seed."""
    fields = ["--fields", "maze,path"]
    run = subprocess.Popen([gen, "--count", "100000000", *ARGS, *fields, "--jsonl", "set.jsonl"],
                           cwd=work, stderr=subprocess.PIPE)
    time.sleep(0.5)
    run.send_signal(signal.SIGINT)
    err = ended(run, "the rest")
    line = re.search(rb"labirint-gen: .*: (labirint-gen .*)\n$", err or b"")
    check("the rest: a command", line is not None, err)
    if line is not None:
        done = open(os.path.join(work, "set.jsonl"), "rb").read()
        rest = subprocess.run(["bash", "-c", f'PATH="{os.path.dirname(gen)}:$PATH" '
                               f'{line[1].decode()} | head -n 3'], cwd=work,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60).stdout
        n = done.count(b"\n")
        whole = subprocess.run([gen, "--count", str(n + 3), *ARGS, *fields, "--jsonl", "-"],
                               stdout=subprocess.PIPE, check=False).stdout
        check("the rest as printed: the lines that follow, their fields too",
              done + rest == whole, (line[1], rest[:200]))
        os.remove(os.path.join(work, "set.jsonl"))
    drawn = subprocess.run([gen, "--count", "3", *fields, "--jsonl", "a b.jsonl"], cwd=work,
                           stderr=subprocess.PIPE, check=False)
    line = re.search(rb"labirint-gen: .*: (labirint-gen .*)\n$", drawn.stderr)
    check("a drawn first seed: a command", line is not None, drawn.stderr)
    if line is not None:
        made = open(os.path.join(work, "a b.jsonl"), "rb").read()
        os.remove(os.path.join(work, "a b.jsonl"))
        again = subprocess.run(["bash", "-c", f'PATH="{os.path.dirname(gen)}:$PATH" '
                                f'{line[1].decode()}'], cwd=work, stderr=subprocess.PIPE,
                               timeout=60, check=False)
        path = os.path.join(work, "a b.jsonl")
        check("a drawn first seed's command as printed: the same lines in the same file",
              again.returncode == 0 and os.path.exists(path) and
              open(path, "rb").read() == made, (line[1], again.stderr))
        if os.path.exists(path):
            os.remove(path)


def stopped_behind_full_pipe(gen):
    """Ctrl-C while every worker waits for room behind a pipe nobody reads: once the reader
    reads, the run ends with the whole lines of a shorter run and says how many."""
    for jobs in ("1", "4"):
        what = f"Ctrl-C behind a full pipe, --jobs {jobs}"
        run = subprocess.Popen([gen, "--count", "100000000", *ARGS, "--jobs", jobs, "--jsonl", "-"],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        time.sleep(1.0)  # the pipe and then the window fill long before this
        run.send_signal(signal.SIGINT)
        time.sleep(0.3)
        check(f"{what}: the run waits for its reader", run.poll() is None)
        try:
            data, err = run.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            run.kill()
            run.communicate()
            check(f"{what}: the run ends once read", False)
            continue
        check(f"{what}: status 130", run.returncode == 130, (run.returncode, err[-300:]))
        done = data.count(b"\n")
        shorter = subprocess.run([gen, "--count", str(done), *ARGS, "--jsonl", "-"],
                                 stdout=subprocess.PIPE, check=False).stdout
        check(f"{what}: whole lines, those of --count {done}",
              done > 0 and data.endswith(b"\n") and data == shorter)
        check(f"{what}: the message counts them",
              f"записано {done} из 100000000".encode() in err, err[-300:])


def no_threads(gen, work):
    """Runs with one process allowed to the user: no thread starts."""
    if os.geteuid() != 0 or shutil.which("setpriv") is None:
        print("left out: no thread to be had (needs root and setpriv)")
        return
    exe = os.path.join(work, "labirint-gen")
    shutil.copy(gen, exe)
    os.chmod(work, 0o777)
    for args, out in ((["--best-of", "40", "--jobs", "4", "-o"], "best.txt"),
                      (["--count", "40", "--jobs", "4", "--jsonl"], "set.jsonl")):
        line = " ".join([exe, *ARGS, *args, out])
        # A sanitized build's leak check needs a thread of its own: not to be had here.
        env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
        try:
            run = subprocess.run(["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                                  "bash", "-c", f"ulimit -u 1 && exec {line}"], cwd=work,
                                 stderr=subprocess.PIPE, timeout=60, check=False, env=env)
        except subprocess.TimeoutExpired:
            check(f"no thread: {args[0]} ends", False)
            continue
        threaded = subprocess.run([gen, *ARGS, *args, "-" if out.endswith("jsonl") else
                                   os.path.join(work, "again.txt")], cwd=work,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
        made = open(os.path.join(work, out), "rb").read()
        want = threaded.stdout if out.endswith("jsonl") else \
            open(os.path.join(work, "again.txt"), "rb").read()
        check(f"no thread: {args[0]} ends with status 0 and a run's bytes",
              run.returncode == 0 and made == want and run.stderr == threaded.stderr,
              (run.returncode, run.stderr, threaded.stderr))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    gen = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        for sig in STOPS:
            stopped_by(gen, work, sig)
        for sig in (signal.SIGINT, signal.SIGUSR1):
            best_of_stopped_by(gen, work, sig)
        for sig in (signal.SIGINT, signal.SIGHUP, signal.SIGQUIT, signal.SIGUSR1):
            ignored_at_start(gen, work, sig)
        reader_gone(gen, work)
        commands_as_printed(gen, work)
        stopped_behind_full_pipe(gen)
        no_threads(gen, work)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
