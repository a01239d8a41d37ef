#!/usr/bin/env python3
"""labirint-gen's long runs stopped by a signal, and run with no thread to be had.

usage: gen_stops.py GEN

SIGTERM and SIGHUP stop --count as Ctrl-C does: the file holds the whole
lines of a shorter run and no part file is left; the status is the one a
shell reports for the signal (143, 129). With one process allowed to its
user no worker thread starts, and --best-of and --count still end, on the
main thread, with the bytes of a run that had threads; this part needs root
and setpriv (the limit binds only another user) and is left out without.
Exits 1 when a check fails.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from checks import check, failures

ARGS = ["--size", "64x64", "--algorithm", "prim", "--seed", "77"]


def stopped_by(gen, work, sig, status):
    """--count stopped part of the way by sig."""
    name = f"set-{sig.name}.jsonl"
    run = subprocess.Popen([gen, "--count", "100000000", *ARGS, "--jsonl", name], cwd=work,
                           stderr=subprocess.PIPE)
    time.sleep(1.0)
    run.send_signal(sig)
    try:
        _, err = run.communicate(timeout=30)
    except subprocess.TimeoutExpired:
        run.kill()
        check(f"{sig.name}: the run ends", False)
        return
    check(f"{sig.name}: status {status}", run.returncode == status, (run.returncode, err))
    data = open(os.path.join(work, name), "rb").read()
    done = data.count(b"\n")
    shorter = subprocess.run([gen, "--count", str(done), *ARGS, "--jsonl", "-"],
                             stdout=subprocess.PIPE, check=False).stdout
    check(f"{sig.name}: whole lines, those of --count {done}",
          done > 0 and data.endswith(b"\n") and data == shorter)
    check(f"{sig.name}: no part file left",
          [n for n in os.listdir(work) if ".part-" in n] == [], os.listdir(work))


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
        stopped_by(gen, work, signal.SIGTERM, 143)
        stopped_by(gen, work, signal.SIGHUP, 129)
        no_threads(gen, work)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
