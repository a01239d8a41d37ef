#!/usr/bin/env python3
"""Names in another case on a FAT file system: one file, never written over another.

    fat_folder.py MAZES LABIRINT LABIRINT_GEN LABIRINT_VIEW [WRAPPER...]

Makes a FAT image (mkfs.vfat) and mounts it through FUSE (fusefat -o rw+),
which opens a name in any case and gives each spelling an inode number of
its own. Each program is run there with names that differ only in case:
the maze and the route it would replace, an SVG over the maze or the route,
labirint-gen's two outputs. Each must refuse with its status and leave every
file as it was; names that are two files must still both be written, and
no part file may be left. With a WRAPPER (Wine) the Windows build runs the
same. Exits 77, skipped, where FUSE or the tools are not there.
"""

import os
import shutil
import subprocess
import sys
import tempfile

MSG_SAVE = "Ошибка сохранения файла. Выход из программы с кодом -2".encode()


def tool(name):
    """The path of a tool, looked for in the folders of root's tools too."""
    return shutil.which(name, path=os.environ.get("PATH", "") + ":/usr/sbin:/sbin")


def run_case(root, case, programs, wrapper, maze, route):
    """Lay the case out in a folder of its own on the FAT file system, run, and check."""
    name, program, args, status, files, written = case[:6]
    redirect = case[6] if len(case) > 6 else {}
    folder = os.path.join(root, name.replace(" ", "_")[:40])
    os.mkdir(folder)
    given = {"maze.txt": maze, "route.txt": route}
    for file in files:
        with open(os.path.join(folder, file), "wb") as f:
            f.write(given[file])
    if ">" in redirect:
        given[redirect[">"]] = b""
        files = files + [redirect[">"]]
    command = wrapper + [programs[program]] + args
    stdin = stdout = None
    if wrapper and redirect:
        # Under Wine a handle on a Unix descriptor tells nothing of its file: cmd's redirection
        # gives the program a Windows handle, as on Windows.
        line = " ".join(["Z:" + programs[program].replace("/", "\\")] + args +
                        [f"{way} {file}" for way, file in redirect.items()])
        command = wrapper + ["cmd", "/c", line]
        if ">" in redirect:
            open(os.path.join(folder, redirect[">"]), "wb").close()
    else:
        stdin = open(os.path.join(folder, redirect["<"]), "rb") if "<" in redirect else None
        stdout = open(os.path.join(folder, redirect[">"]), "wb") if ">" in redirect else None
    try:
        got = subprocess.run(command, cwd=folder, stdin=stdin, stdout=stdout or subprocess.PIPE,
                             stderr=subprocess.PIPE, timeout=120)
    finally:
        for f in (stdin, stdout):
            if f:
                f.close()
    faults = []
    if got.returncode != status:
        faults.append(f"status {got.returncode}, expected {status}: {got.stderr!r}")
    if program == "labirint" and status == 254 and got.stdout.rstrip(b"\r\n") != MSG_SAVE:
        faults.append(f"stdout {got.stdout!r}")
    for file in files:
        with open(os.path.join(folder, file), "rb") as f:
            now = f.read()
        if file not in written and now != given[file]:
            faults.append(f"{file} holds {now[:40]!r}..., not its old bytes")
    listing = sorted(name.lower() for name in os.listdir(folder))  # a rename may recase
    if listing != sorted(set(files) | set(written)):
        faults.append(f"the folder holds {listing}")
    print(("FAIL " if faults else "ok   ") + name)
    for fault in faults:
        print("     " + fault)
    return not faults


def cases():
    """Name, program, arguments, status, the files laid out, the files it writes, and standard
    input's and output's files ("<", ">"), where the case redirects them."""
    gen = ["--seed", "1", "--size", "11x7"]
    return [
        ("route named as the maze in capitals", "labirint", ["maze.txt", "MAZE.TXT"], 254,
         ["maze.txt"], []),
        ("route named as the maze, mixed case", "labirint", ["maze.txt", "Maze.Txt"], 254,
         ["maze.txt"], []),
        ("svg named as the maze", "labirint-view", ["maze.txt", "route.txt", "--svg", "Maze.Txt"],
         2, ["maze.txt", "route.txt"], []),
        ("svg named as the route", "labirint-view", ["maze.txt", "route.txt", "--svg", "ROUTE.txt"],
         2, ["maze.txt", "route.txt"], []),
        ("distance map named as the maze", "labirint-view", ["--stats", "maze.txt", "--svg",
                                                              "MAZE.txt"], 2, ["maze.txt"], []),
        ("maze and solution, neither there yet", "labirint-gen", gen + ["-o", "g.txt", "--solution",
                                                                       "G.TXT"], 2, [], []),
        ("maze and carving, neither there yet", "labirint-gen", gen + ["-o", "g.txt", "--svg",
                                                                      "G.txt"], 2, [], []),
        ("maze over the solution there", "labirint-gen", gen + ["-o", "ROUTE.TXT", "--solution",
                                                               "route.txt"], 2, ["route.txt"], []),
        # Standard input's file, or standard output's, named in another case.
        ("svg named as the maze read from standard input", "labirint-view",
         ["-", "route.txt", "--svg", "MAZE.TXT"], 2, ["maze.txt", "route.txt"], [],
         {"<": "maze.txt"}),
        ("distance map named as the maze read from standard input", "labirint-view",
         ["--stats", "-", "--svg", "Maze.txt"], 2, ["maze.txt"], [], {"<": "maze.txt"}),
        ("solution named as standard output's file", "labirint-gen",
         gen + ["--solution", "S.TXT"], 2, [], [], {">": "s.txt"}),
        ("carving named as standard output's file", "labirint-gen",
         gen + ["-o", "-", "--svg", "S.txt"], 2, [], [], {">": "s.txt"}),
        # Two files: both written, and the probe that found it leaves nothing.
        ("maze and solution, two names", "labirint-gen", gen + ["-o", "g.txt", "--solution",
                                                               "h.txt"], 0, [], ["g.txt", "h.txt"]),
        # The old route by another spelling: replaced, as one file.
        ("route over its old self in capitals", "labirint", ["maze.txt", "ROUTE.TXT"], 0,
         ["maze.txt", "route.txt"], ["route.txt"]),
    ]


def main():
    mazes, labirint, gen, view = sys.argv[1:5]
    wrapper = sys.argv[5:]
    programs = {"labirint": os.path.abspath(labirint), "labirint-gen": os.path.abspath(gen),
                "labirint-view": os.path.abspath(view)}
    missing = [t for t in ("fusefat", "mkfs.vfat", "fusermount") if not tool(t)]
    if not os.path.exists("/dev/fuse") or missing:
        print(f"SKIPPED: needs /dev/fuse and {', '.join(missing) or 'FUSE'} "
              "(tools/install-deps.sh installs fusefat and dosfstools)")
        return 77
    with open(os.path.join(mazes, "worked_example.txt"), "rb") as f:
        maze = f.read()
    work = tempfile.mkdtemp(prefix="labirint-fat-")
    image = os.path.join(work, "fat.img")
    root = os.path.join(work, "mnt")
    os.mkdir(root)
    subprocess.run([tool("mkfs.vfat"), "-C", image, "4096"], check=True, capture_output=True)
    mounted = subprocess.run([tool("fusefat"), "-o", "rw+", image, root],
                             capture_output=True).returncode == 0 and os.path.ismount(root)
    if not mounted:
        shutil.rmtree(work, ignore_errors=True)
        print("SKIPPED: fusefat cannot mount the image here (FUSE not allowed)")
        return 77
    try:
        solved = os.path.join(root, "solved")
        os.mkdir(solved)
        with open(os.path.join(solved, "maze.txt"), "wb") as f:
            f.write(maze)
        subprocess.run(wrapper + [programs["labirint"], "maze.txt", "route.txt"], cwd=solved,
                       check=True, capture_output=True, timeout=120)
        with open(os.path.join(solved, "route.txt"), "rb") as f:
            route = f.read()
        ok = all([run_case(root, case, programs, wrapper, maze, route) for case in cases()])
    finally:
        subprocess.run([tool("fusermount"), "-u", root])
        shutil.rmtree(work, ignore_errors=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
