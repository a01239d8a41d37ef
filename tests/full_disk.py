#!/usr/bin/env python3
"""Every file the toolkit writes, on a full disk: the old file stays whole.

    full_disk.py MAZES LABIRINT LABIRINT_GEN LABIRINT_VIEW [WRAPPER...]

Mounts a 64 KiB tmpfs (which needs root), fills it, and runs each program
there with a file to replace: a plain file, and (natively) a symbolic link
and a hard link to one, and, as another user, a file that user may write
but not read, in a folder where no part file can be made, with a little room
left for the write to begin. Each must fail with its status, leave the old
bytes of every file, and leave no part file. With a WRAPPER (Wine) the
symbolic links and the other user are left out: Wine shows links as plain
files, and runs as root. Exits 77, skipped, when the tmpfs cannot be mounted.
"""

import os
import shutil
import subprocess
import sys
import tempfile

OLD = b"old bytes\n"
NOBODY = 65534  # a user the files' permissions bind, unlike root
MSG_SAVE = "Ошибка сохранения файла. Выход из программы с кодом -2".encode()


def fill(folder, room):
    """Write a filler file until the disk holds no more, then free room bytes of it."""
    with open(os.path.join(folder, "fill"), "wb", buffering=0) as f:
        try:
            while True:
                f.write(b"\0" * 4096)
        except OSError:
            pass
        try:
            while True:
                f.write(b"\0")
        except OSError:
            pass
        if room:
            f.truncate(f.tell() - room)


def run_case(root, case, programs, wrapper):
    """Lay the case out on the emptied tmpfs, fill it, run, and check. A case may end with how
    it runs: the user (whose files it may write, not read), the room left, a closed folder."""
    name, program, args, status, files, links, *how = case
    how = how[0] if how else {}
    user = how.get("user")
    for entry in os.listdir(root):
        os.remove(os.path.join(root, entry))
    for file, data in files.items():
        with open(os.path.join(root, file), "wb") as f:
            f.write(data)
        if user:
            os.chmod(os.path.join(root, file), 0o222)  # written, never read, by the user
    for link, (kind, target) in links.items():
        if kind == "symlink":
            os.symlink(target, os.path.join(root, link))
        else:
            os.link(os.path.join(root, target), os.path.join(root, link))
    fill(root, how.get("room", 0))
    as_user = ["setpriv", f"--reuid={user}", f"--regid={user}", "--clear-groups"] if user else []
    os.chmod(root, 0o755 if how.get("closed") else 0o777)
    try:
        got = subprocess.run(as_user + wrapper + [programs[program]] + args, cwd=root,
                             capture_output=True, timeout=120)
    finally:
        os.chmod(root, 0o777)
    faults = []
    if got.returncode != status:
        faults.append(f"status {got.returncode}, expected {status}: {got.stderr!r}")
    if program == "labirint" and got.stdout.rstrip(b"\r\n") != MSG_SAVE:
        faults.append(f"stdout {got.stdout!r}")
    for file, data in files.items():
        with open(os.path.join(root, file), "rb") as f:
            now = f.read()
        if now != data:
            faults.append(f"{file} holds {now[:40]!r}..., not its old bytes")
    for link, (kind, _) in links.items():
        if kind == "symlink" and not os.path.islink(os.path.join(root, link)):
            faults.append(f"{link} is no longer a link")
    left = sorted(set(os.listdir(root)) - set(files) - set(links) - {"fill"})
    if left:
        faults.append(f"left behind: {left}")
    print(("FAIL " if faults else "ok   ") + name)
    for fault in faults:
        print("     " + fault)
    return not faults


def cases(maze, big, programs, wrapper):
    """The cases: name, program, arguments, status, files with their old
    bytes, links. A maze, its route and its SVG each larger than a page of
    the disk are made in big: a write in place must need more room than the
    file had."""
    seed = ["--seed", "1", "--size", "128x128"]
    subprocess.run(wrapper + [programs["labirint-gen"]] + seed + ["-o", "maze.txt"], cwd=big,
                   check=True, capture_output=True)
    subprocess.run(wrapper + [programs["labirint"], "maze.txt", "route.txt"], cwd=big,
                   check=True, capture_output=True)
    big_maze = os.path.join(big, "maze.txt")
    big_route = os.path.join(big, "route.txt")
    table = [
        ("route replaced", "labirint", ["maze.txt", "route.txt"], 254,
         {"maze.txt": maze, "route.txt": OLD}, {}),
        ("route new", "labirint", ["maze.txt", "route.txt"], 254, {"maze.txt": maze}, {}),
        ("maze replaced", "labirint-gen", seed + ["-o", "maze.txt"], 2, {"maze.txt": OLD}, {}),
        ("solution replaced", "labirint-gen", seed + ["-o", "m.txt", "--solution", "r.txt"], 2,
         {"r.txt": OLD}, {}),
        ("svg replaced", "labirint-view", [big_maze, big_route, "--svg", "p.svg"], 2,
         {"p.svg": OLD}, {}),
    ]
    table += [
        ("route through a hard link", "labirint", [big_maze, "b.txt"], 254,
         {"a.txt": OLD}, {"b.txt": ("hard", "a.txt")}),
        ("maze through a hard link", "labirint-gen", seed + ["-o", "b.txt"], 2,
         {"a.txt": OLD}, {"b.txt": ("hard", "a.txt")}),
        ("solution through a hard link", "labirint-gen",
         seed + ["-o", "m.txt", "--solution", "b.txt"], 2,
         {"a.txt": OLD}, {"b.txt": ("hard", "a.txt")}),
    ]
    if not wrapper:
        table += [
            ("route through a symbolic link", "labirint", [big_maze, "link.txt"], 254,
             {"route.txt": OLD}, {"link.txt": ("symlink", "route.txt")}),
            ("maze through a symbolic link", "labirint-gen", seed + ["-o", "link.txt"], 2,
             {"target.txt": OLD}, {"link.txt": ("symlink", "target.txt")}),
            ("svg through a symbolic link", "labirint-view",
             [big_maze, big_route, "--svg", "link.svg"], 2,
             {"p.svg": OLD}, {"link.svg": ("symlink", "p.svg")}),
        ]
        if shutil.which("setpriv"):
            # Its old bytes cannot be read to keep: the file is not written over at all.
            table.append(("route through a hard link, write-only to its user", "labirint",
                          [big_maze, "b.txt"], 254, {"a.txt": OLD}, {"b.txt": ("hard", "a.txt")},
                          {"user": NOBODY}))
            # Empty, it is written in place and cut back to nothing when the write fails part
            # of the way: 8 KiB of room, every output larger.
            closed = {"user": NOBODY, "room": 8192, "closed": True}
            table += [
                ("route over an empty write-only file", "labirint", [big_maze, "r.txt"], 254,
                 {"r.txt": b""}, {}, closed),
                ("maze over an empty write-only file", "labirint-gen", seed + ["-o", "r.txt"], 2,
                 {"r.txt": b""}, {}, closed),
                ("solution over an empty write-only file", "labirint-gen",
                 seed + ["-o", "/dev/null", "--solution", "r.txt"], 2, {"r.txt": b""}, {}, closed),
                ("carving over an empty write-only file", "labirint-gen",
                 seed + ["-o", "/dev/null", "--svg", "r.txt"], 2, {"r.txt": b""}, {}, closed),
                ("data set over an empty write-only file", "labirint-gen",
                 ["--count", "20", "--size", "128x128", "--jsonl", "r.txt"], 2, {"r.txt": b""}, {},
                 closed),
                ("svg over an empty write-only file", "labirint-view",
                 [big_maze, big_route, "--svg", "r.txt"], 2, {"r.txt": b""}, {}, closed),
            ]

    return table


def main():
    mazes, labirint, gen, view = sys.argv[1:5]
    wrapper = sys.argv[5:]
    programs = {"labirint": os.path.abspath(labirint), "labirint-gen": os.path.abspath(gen),
                "labirint-view": os.path.abspath(view)}
    with open(os.path.join(mazes, "worked_example.txt"), "rb") as f:
        maze = f.read()
    root = tempfile.mkdtemp(prefix="labirint-full-disk-")
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", root],
                             capture_output=True).returncode == 0
    if not mounted:
        os.rmdir(root)
        print("SKIPPED: cannot mount a tmpfs (needs root)")
        return 77
    big = tempfile.mkdtemp(prefix="labirint-big-")
    os.chmod(root, 0o777)
    os.chmod(big, 0o755)  # for the programs and mazes a user other than root runs and reads
    for name in list(programs):
        programs[name] = shutil.copy(programs[name], big)
    try:
        table = cases(maze, big, programs, wrapper)
        ok = all([run_case(root, case, programs, wrapper) for case in table])
    finally:
        subprocess.run(["umount", root])
        shutil.rmtree(root, ignore_errors=True)
        shutil.rmtree(big, ignore_errors=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
