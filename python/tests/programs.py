"""The programs the module must answer as, run as a shell runs them, and the
test mazes of the end-to-end tables."""

import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MAZES = os.path.join(ROOT, "tests", "mazes")


def maze_files():
    """Every maze file of the end-to-end tables, by name."""
    return sorted(os.listdir(MAZES))


def read_maze(name):
    with open(os.path.join(MAZES, name), "rb") as f:
        return f.read()


def command_line(**options):
    """labirint-gen's arguments for the module's keyword arguments: count (with --jsonl -),
    seed, size, algorithm, braid, ends; jobs changes no byte and is left out."""
    args = []
    for name, value in options.items():
        if name == "jobs" or value is None:
            continue
        if name == "size":
            value = f"{value[0]}x{value[1]}"
        elif name == "fields" and not isinstance(value, str):
            value = ",".join(value)
        args += [f"--{name}", str(value)]
        if name == "count":
            args += ["--jsonl", "-"]
    return args


class Programs:
    """labirint, labirint-view and labirint-gen from one folder, run in another."""

    def __init__(self, folder, work):
        self.folder = folder
        self.work = work

    def run(self, program, *args, stdin=None, cwd=None):
        """(the status main returned, standard output's bytes, standard error's text), run in
        cwd, or in the folder of its own; stdin bytes fed to it, or a file it reads."""
        given = {"input": stdin} if isinstance(stdin, bytes) else {"stdin": stdin}
        done = subprocess.run(
            [os.path.join(self.folder, program), *args],
            cwd=self.work if cwd is None else cwd,
            **given,
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            check=False,
        )
        status = done.returncode - 256 if done.returncode > 128 else done.returncode
        return status, done.stdout, done.stderr.decode()

    def gen(self, *args):
        """labirint-gen's standard output; it must succeed."""
        status, out, err = self.run("labirint-gen", *args)
        assert status == 0, err
        return out

    def refusal(self, program, *args, stdin=None):
        """The message a program refuses with: its first line on standard error, without the
        program's name."""
        status, _, err = self.run(program, *args, stdin=stdin)
        assert status != 0
        first = err.splitlines()[0]
        assert first.startswith(program + ": "), err
        return first[len(program) + 2 :]
