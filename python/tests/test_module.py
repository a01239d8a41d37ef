"""The module against the programs: every answer byte for byte as labirint,
labirint-view --stats --json and labirint-gen give it, on tables of cases."""

import json
import pickle
import sys

import numpy as np
import pytest

import labirint
from programs import command_line, maze_files, read_maze

SEED_MAX = 2**64 - 1


def test_the_installed_module_is_tested():
    assert labirint.__file__.startswith(sys.prefix), labirint.__file__


def test_version_is_the_programs(programs):
    assert programs.gen("--version").decode() == f"labirint-gen {labirint.__version__}\n"


# ---- generate ----


def options_of(n, algorithm):
    """A varied choice of options for algorithm, the n-th of the table."""
    ends = labirint.ENDS[n % len(labirint.ENDS)]
    return dict(seed=1000 * n + 7, size=(9 + 2 * n, 6 + n), algorithm=algorithm,
                braid=(0, 30, 100)[n % 3], ends=ends)


GENERATE_CASES = [options_of(n, a) for n, a in enumerate(labirint.ALGORITHMS)] + [
    dict(seed=0),  # every default
    dict(seed=SEED_MAX, size=(5, 5)),
    dict(seed=3, size=(128, 128), algorithm="eller", braid=50),
    dict(seed=4, size=(6, 8), ends="corners"),  # even: the finish's opening goes through
    dict(seed=5, size=(128, 5), algorithm="division", ends="random"),
]


def route_cells(route):
    """A route file's cells as (row, column), in its order."""
    return [tuple(int(v) for v in line.split()) for line in route.splitlines()]


def is_beside(a, b):
    return abs(a[0] - b[0]) + abs(a[1] - b[1]) == 1


@pytest.mark.parametrize("options", GENERATE_CASES, ids=repr)
def test_generate_is_labirint_gens_maze(programs, options):
    maze = labirint.generate(**options)
    args = command_line(**options)
    assert maze.text == programs.gen(*args).decode()
    rows = maze.text.split("\n")[:-1]
    assert maze.rows == rows
    assert maze.walls.dtype == np.bool_
    assert maze.walls.shape == (len(rows), len(rows[0]))
    assert (maze.walls == (np.array([list(r) for r in rows]) == "#")).all()
    assert rows[maze.start[0]][maze.start[1]] == ">"
    assert rows[maze.finish[0]][maze.finish[1]] == "<"

    # The path runs from the start to the finish by the cells of --solution's shortest route.
    programs.gen(*args, "-o", "maze.txt", "--solution", "route.txt")
    with open(f"{programs.work}/route.txt") as f:
        solution = route_cells(f.read())
    path = [tuple(cell) for cell in maze.path.tolist()]
    assert maze.path.shape == (len(solution) + 3, 2)
    assert path[0] == maze.start and path[-1] == maze.finish
    assert path[1:-2] == solution[::-1]
    assert all(is_beside(a, b) for a, b in zip(path, path[1:]))
    assert all(rows[r][c] == " " for r, c in path[1:-1])


REFUSED = [
    (dict(seed=-1), ["--seed", "-1"]),
    (dict(seed=2**64), ["--seed", str(2**64)]),
    (dict(seed=1, size=(4, 9)), ["--size", "4x9"]),
    (dict(seed=1, size=(9, 129)), ["--size", "9x129"]),
    (dict(seed=1, size=(9, -5)), ["--size", "9x-5"]),
    (dict(seed=1, algorithm="nope"), ["--algorithm", "nope"]),
    (dict(seed=1, algorithm="Prim"), ["--algorithm", "Prim"]),
    (dict(seed=1, braid=101), ["--braid", "101"]),
    (dict(seed=1, braid=-1), ["--braid", "-1"]),
    (dict(seed=1, ends="middle"), ["--ends", "middle"]),
]


RUN_REFUSED = [
    (dict(count=0), ["--count", "0"]),
    (dict(count=2**32), ["--count", str(2**32)]),
    (dict(count=-3), ["--count", "-3"]),
    (dict(count=2, jobs=0), ["--count", "2", "--jobs", "0"]),
    (dict(count=2, jobs=1025), ["--count", "2", "--jobs", "1025"]),
    (dict(count=2, fields="maze,nope"), ["--count", "2", "--fields", "maze,nope"]),
    (dict(count=2, fields=["path", "Maze"]), ["--count", "2", "--fields", "path,Maze"]),
]


@pytest.mark.parametrize("options, args", RUN_REFUSED, ids=repr)
def test_a_refused_value_of_a_run_raises_the_programs_message(programs, options, args):
    expected = programs.refusal("labirint-gen", *args, "--jsonl", "-")
    calls = [labirint.dataset, labirint.arrays] if "fields" not in options else [labirint.dataset]
    for call in calls:
        with pytest.raises(ValueError) as raised:
            call(seed=1, **options)
        assert str(raised.value) == expected


@pytest.mark.parametrize(
    "count, seed", [(3, SEED_MAX - 1), (2, SEED_MAX), (2**32 - 1, SEED_MAX - 2**32 + 3)]
)
def test_a_run_past_the_last_seed_is_refused_as_labirint_gen_refuses_it(programs, count, seed):
    expected = programs.refusal("labirint-gen", "--count", str(count), "--seed", str(seed),
                                "--jsonl", "-")
    for call in (labirint.dataset, labirint.arrays):
        with pytest.raises(ValueError) as raised:
            call(count, seed, size=(5, 5))
        assert str(raised.value) == expected


def test_a_run_up_to_the_last_seed_is_made():
    seeds = [int(line["seed"]) for line in labirint.dataset(2, SEED_MAX - 1, size=(5, 5))]
    assert seeds == [SEED_MAX - 1, SEED_MAX]
    assert len(labirint.arrays(2, SEED_MAX - 1, size=(5, 5))) == 2


@pytest.mark.parametrize("options, args", REFUSED, ids=repr)
def test_a_refused_value_raises_the_programs_message(programs, options, args):
    expected = programs.refusal("labirint-gen", *args)
    for call in (labirint.generate, labirint.arrays, labirint.dataset):
        more = {} if call is labirint.generate else {"count": 2}
        with pytest.raises(ValueError) as raised:
            call(**more, **options)
        assert str(raised.value) == expected


@pytest.mark.parametrize(
    "call",
    [
        lambda: labirint.generate(1.5),
        lambda: labirint.generate("7"),
        lambda: labirint.generate(1, size=(9.0, 9)),
        lambda: labirint.generate(1, algorithm=None),
        lambda: labirint.solve(17),
        lambda: labirint.stats(None),
        lambda: labirint.dataset(2, 1, fields=["maze", 3]),
        lambda: labirint.arrays(2.0, 1),
    ],
)
def test_a_value_of_the_wrong_type_raises_type_error(call):
    with pytest.raises(TypeError):
        call()


@pytest.mark.parametrize("options", GENERATE_CASES, ids=repr)
def test_generate_is_a_data_sets_line(options):
    maze = labirint.generate(**options)
    line = next(labirint.dataset(1, **options))
    assert (line["start"], line["finish"]) == (list(maze.start), list(maze.finish))
    assert line["maze"] == maze.rows and line["path"] == maze.path.tolist()


# ---- solve and stats ----


def generated_mazes():
    """A few generated mazes, as text."""
    return [labirint.generate(**options).text for options in GENERATE_CASES[::3]]


MAZES = [(name, read_maze(name)) for name in maze_files()] + [
    (f"generated {i}", text.encode()) for i, text in enumerate(generated_mazes())
] + [("no bytes", b""), ("a NUL", b"#>\x00<#\n"), ("CR alone", b"#> <#\r")]


@pytest.mark.parametrize("name, maze", MAZES, ids=[name for name, _ in MAZES])
def test_solve_is_labirints_status_and_route(programs, tmp_path, name, maze):
    (tmp_path / "maze.txt").write_bytes(maze)
    status, _, _ = programs.run("labirint", "maze.txt", "route.txt", cwd=tmp_path)
    written = tmp_path / "route.txt"
    route = written.read_bytes().decode() if written.exists() else ""
    assert status in (0, -1, -3)
    assert labirint.solve(maze) == (status, route)
    assert labirint.solve(bytearray(maze)) == (status, route)
    try:
        text = maze.decode()
    except UnicodeDecodeError:
        return  # bytes only
    assert labirint.solve(text) == (status, route)


@pytest.mark.parametrize("name, maze", MAZES, ids=[name for name, _ in MAZES])
def test_stats_is_labirint_views_json(programs, tmp_path, name, maze):
    # The maze is a file redirected in, which labirint-view reads again to say why it failed.
    (tmp_path / "maze.txt").write_bytes(maze)
    with open(tmp_path / "maze.txt", "rb") as stdin:
        status, out, _ = programs.run("labirint-view", "--stats", "--json", "-", stdin=stdin)
    if status == 0:
        assert labirint.stats(maze) == json.loads(out)
        return
    with open(tmp_path / "maze.txt", "rb") as stdin:
        expected = programs.refusal("labirint-view", "--stats", "--json", "-", stdin=stdin)
    with pytest.raises(ValueError) as raised:
        labirint.stats(maze)
    assert str(raised.value) == expected


@pytest.mark.parametrize("name, maze", MAZES, ids=[name for name, _ in MAZES])
def test_check_and_replay_are_labirint_views(programs, tmp_path, name, maze):
    (tmp_path / "maze.txt").write_bytes(maze)
    _, route = labirint.solve(maze)
    routes = [route, "1 1\n1 2\n", ""]
    for i, given in enumerate(routes):
        (tmp_path / f"route{i}.txt").write_text(given, encoding="utf-8")
        status, out, _ = programs.run("labirint-view", str(tmp_path / "maze.txt"),
                                      str(tmp_path / f"route{i}.txt"))
        if status == 2:
            with open(tmp_path / "maze.txt", "rb") as stdin:
                expected = programs.refusal("labirint-view", "-", str(tmp_path / "route0.txt"),
                                            stdin=stdin)
            with pytest.raises(ValueError) as raised:
                labirint.check(maze, given)
            assert str(raised.value) == expected
            continue
        checked = labirint.check(maze, given)
        assert (checked.status, checked.text.encode()) == (status, out)
        assert checked.verdict == out.decode().rstrip("\n").split("\n")[-1]
    for search in labirint.SEARCHES:
        for k in (0, 3, None):
            args = ["--replay", str(tmp_path / "maze.txt"), "--search", search]
            args += [] if k is None else ["--pass", str(k)]
            status, out, _ = programs.run("labirint-view", *args)
            if status == 2:
                with pytest.raises(ValueError):
                    labirint.replay(maze, search, k)
                continue
            assert labirint.replay(maze, search, k).encode() == out


@pytest.mark.parametrize("k", [-1, 2**64, "3"])
def test_replay_refuses_a_pass_as_labirint_view_does(programs, k):
    maze = labirint.generate(1, size=(9, 9)).text
    if isinstance(k, str):
        with pytest.raises(TypeError, match="pass_"):
            labirint.replay(maze, pass_=k)
        return
    status, out, _ = programs.run("labirint-view", "--replay", "-", "--pass", str(k),
                                  stdin=maze.encode())
    if status == 0:  # a pass past the last is the last
        assert labirint.replay(maze, pass_=k).encode() == out
        return
    expected = programs.refusal("labirint-view", "--replay", "-", "--pass", str(k),
                                stdin=maze.encode())
    with pytest.raises(ValueError) as raised:
        labirint.replay(maze, pass_=k)
    assert str(raised.value) == expected


@pytest.mark.parametrize(
    "call, named",
    [
        (lambda: labirint.generate(True), "seed"),
        (lambda: labirint.generate(1, braid=False), "braid"),
        (lambda: labirint.arrays(2, 1, jobs=True), "jobs"),
        (lambda: labirint.dataset(True, 1), "count"),
        (lambda: labirint.generate(1, size=(9, 9, 9)), "size"),
        (lambda: labirint.generate(1, size=9), "size"),
        (lambda: labirint.generate(1, size="9x9"), "size"),
        (lambda: labirint.dataset(2, 1, fields=b"maze"), "fields"),
        (lambda: labirint.generate(1, ends=3), "ends"),
    ],
)
def test_a_wrong_type_is_refused_naming_the_argument(call, named):
    with pytest.raises(TypeError, match=f"^{named} must"):
        call()


# A byte os.fsdecode could not decode (as sys.argv holds it), and a lone surrogate.
@pytest.mark.parametrize("name, given", [("\udcff", b"\xff"), ("\ud800x", b"\xed\xa0\x80x")])
def test_a_name_that_is_not_utf8_is_refused_with_the_programs_message(programs, name, given):
    expected = programs.refusal("labirint-gen", "--algorithm", given)
    with pytest.raises(ValueError) as raised:
        labirint.generate(1, algorithm=name)
    assert str(raised.value) == expected


def test_numpy_integers_are_taken_exactly():
    big = np.uint64(2**64 - 1)
    assert labirint.generate(big).text == labirint.generate(2**64 - 1).text
    assert labirint.generate(np.int8(5), size=(np.int64(9), np.uint16(11))).text == (
        labirint.generate(5, size=(9, 11)).text)


def test_a_maze_does_not_change_and_is_equal_by_its_text():
    maze = labirint.generate(3, size=(11, 9))
    with pytest.raises(AttributeError):
        maze.text = "#\n"
    with pytest.raises(AttributeError):
        del maze.walls
    for array in (maze.walls, maze.path):
        with pytest.raises(ValueError):
            array[0] = 1
    again = labirint.generate(3, size=(11, 9))
    assert maze == again and hash(maze) == hash(again) and len({maze, again}) == 1
    assert maze != labirint.generate(4, size=(11, 9))


@pytest.mark.parametrize("protocol", range(pickle.HIGHEST_PROTOCOL + 1))
def test_every_pickle_protocol_keeps_a_maze_and_arrays(protocol):
    maze = labirint.generate(8, size=(13, 7))
    kept = pickle.loads(pickle.dumps(maze, protocol))
    assert kept == maze and (kept.walls == maze.walls).all() and (kept.path == maze.path).all()
    assert kept.start == maze.start and not kept.walls.flags.writeable
    made = labirint.arrays(3, 8, size=(13, 7))
    again = pickle.loads(pickle.dumps(made, protocol))
    for name in ("walls", "start", "finish", "path", "offsets", "seeds"):
        assert (getattr(again, name) == getattr(made, name)).all()
    assert again.config == made.config


def test_path_of_takes_an_index_as_a_sequence_does():
    made = labirint.arrays(4, 20, size=(9, 9))
    for i in range(-4, 4):
        assert (made.path_of(i) == made.path_of(i % 4)).all() and len(made.path_of(i)) > 0
    assert (made.path_of(np.int64(-1)) == made.path_of(3)).all()
    for i in (4, -5):
        with pytest.raises(IndexError):
            made.path_of(i)


def test_the_module_lists_its_public_calls_only():
    assert all(not name.startswith("_") for name in labirint.__all__)
    assert all(hasattr(labirint, name) for name in labirint.__all__)
    assert "random_seed" in labirint.__all__
    seed = labirint.random_seed()
    assert isinstance(seed, int) and 0 <= seed <= SEED_MAX
