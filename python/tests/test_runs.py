"""Runs of many mazes: dataset() against labirint-gen --count's lines, byte
for byte and as dicts, arrays() against generate(), and the solver's state
shared by a run's threads and the calls made meanwhile."""

import json
import os
import signal
import subprocess
import sys
import threading

import numpy as np
import pytest

import labirint
from programs import command_line


# Counts across chunk ends, every algorithm once, a few thread counts.
RUNS = [
    dict(count=40, seed=100 * n, size=(7 + 2 * n, 5 + n), algorithm=a,
         braid=(0, 40, 100)[n % 3], ends=labirint.ENDS[n % len(labirint.ENDS)], jobs=(1, 3, None)[n % 3])
    for n, a in enumerate(labirint.ALGORITHMS)
] + [
    dict(count=1, seed=0),
    dict(count=17, seed=2**64 - 17, size=(128, 128), jobs=2),
    dict(count=33, seed=5, size=(31, 31), jobs=16),  # more threads than chunks
] + [  # the fields asked for, by name or by --fields's text; seed and format are always there
    dict(count=20, seed=9, size=(15, 11), fields=fields, ends=ends)
    for fields, ends in [(["maze"], "far"), ("path,figures", "corners"), (["seed"], "random"),
                         (labirint.FIELDS, "far"), (["solution", "path"], "random")]
]


@pytest.mark.parametrize("run", RUNS, ids=repr)
def test_dataset_is_labirint_gens_lines(programs, run):
    expected = programs.gen(*command_line(**run))
    assert b"".join(labirint._chunks(**run)) == expected
    assert list(labirint.dataset(**run)) == [json.loads(line) for line in expected.splitlines()]


# What a data set's line may hold and what it never does: the line reader takes the first
# kind itself and leaves the rest to json.loads; either way the values are json.loads's.
JSON_LINES = [
    b'{"format": 2, "seed": "7", "size": [9, 5], "braid": 0, "path": [[1, 7], [2, 7]]}',
    b'{"a": {"b": [true, false, null, {}, []], "c": ""}, "d": 0, "e": 123456789012345678}',
    b'{"a":1,"b":[1,2]}',
    b'{"a": 1, "a": 2}',
    b'{"q": "\\"#\\\\", "u": "\\u0001\\u00e9", "t": "\xc3\xa9\xe2\x86\x92"}',
    b'{"n": -3, "f": 1.5, "e": 1e3, "big": 1234567890123456789012}',
    b'[' * 40 + b']' * 40,
    b'  [1, 2]  ',
]
BAD_JSON_LINES = [b'{"a": 01}', b'{"a": 1} x', b'{"a": "\xff"}', b'{"a": "\x01"}', b'{"a" 1}',
                  b'[1, 2', b'']


@pytest.mark.parametrize("line", JSON_LINES)
def test_a_line_reads_as_json_loads_reads_it(line):
    assert labirint._core.load_line(line) == json.loads(line)


@pytest.mark.parametrize("line", BAD_JSON_LINES)
def test_a_line_that_is_no_json_raises_json_loads_error(line):
    with pytest.raises(ValueError) as expected:
        json.loads(line)
    refused = labirint._core.load_line(line)
    assert type(refused) is type(expected.value) and str(refused) == str(expected.value)


def test_no_fields_are_the_keys_every_line_has():
    lines = list(labirint.dataset(3, 2**64 - 3, fields=[]))
    assert lines == [{"format": 2, "seed": str(2**64 - 3 + i)} for i in range(3)]


def test_a_dataset_left_early_stops_its_threads():
    lines = labirint.dataset(10**6, 1, size=(41, 41), jobs=4)
    first = next(lines)
    lines.close()  # returns once the workers have ended
    assert first == next(labirint.dataset(1, 1, size=(41, 41)))
    unread = labirint.dataset(10**6, 2, size=(41, 41), jobs=4)
    next(unread)
    del unread


def test_calls_meanwhile_share_the_solver_with_a_runs_threads(programs):
    # The figures of every line run the solver's search on the workers while this thread
    # solves and measures other mazes between the lines it reads.
    maze = labirint.generate(9, size=(61, 41), braid=30).text
    route = labirint.solve(maze)
    figures = labirint.stats(maze)
    expected = programs.gen(*command_line(count=600, seed=3, size=(45, 45)))
    read = []
    for line in labirint.dataset(600, 3, size=(45, 45), jobs=8):
        read.append(line)
        assert labirint.solve(maze) == route
        assert labirint.stats(maze) == figures
    assert read == [json.loads(line) for line in expected.splitlines()]


# Address space for 4 MiB more than the module and NumPy take, less than a thread's stack.
NO_THREAD = """
import json, resource, threading
import numpy, labirint
vm = next(int(l.split()[1]) for l in open("/proc/self/status") if l.startswith("VmSize:"))
limit = vm * 1024 + (4 << 20)
resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
try:
    threading.Thread(target=lambda: None).start()
    raise SystemExit("a thread started")
except RuntimeError:
    pass
lines = list(labirint.dataset(40, 1, size=(9, 9), jobs=4))
made = labirint.arrays(40, 1, size=(9, 9), jobs=4)
print(json.dumps([lines, made.walls.tolist(), made.path.tolist()]))
"""


def test_a_run_with_no_thread_to_be_had_makes_its_mazes_itself():
    done = subprocess.run([sys.executable, "-c", NO_THREAD], stdout=subprocess.PIPE, check=True)
    made = labirint.arrays(40, 1, size=(9, 9))
    assert json.loads(done.stdout) == [list(labirint.dataset(40, 1, size=(9, 9))),
                                       made.walls.tolist(), made.path.tolist()]


def test_ctrl_c_stops_the_arrays():
    # Ten million mazes take a while: Ctrl-C comes long before, and stops them. Python's own
    # handler is put in for the test: a run started in the background ignores SIGINT, and
    # Python then leaves it ignored.
    before = signal.signal(signal.SIGINT, signal.default_int_handler)
    try:
        threading.Timer(0.3, os.kill, (os.getpid(), signal.SIGINT)).start()
        with pytest.raises(KeyboardInterrupt):
            labirint.arrays(10**7, 1, size=(15, 15), jobs=2)
    finally:
        signal.signal(signal.SIGINT, before)
    assert len(labirint.arrays(20, 1, size=(9, 9))) == 20


ARRAYS = [
    dict(count=37, seed=11, size=(21, 13), algorithm="wilson", braid=20, ends="random"),
    dict(count=20, seed=2**64 - 20, algorithm="binary-tree", ends="corners", jobs=1),
    dict(count=16, seed=0, size=(128, 128), algorithm="division", jobs=5),
]


@pytest.mark.parametrize("run", ARRAYS, ids=repr)
def test_arrays_hold_generates_mazes(run):
    made = labirint.arrays(**run)
    options = {k: v for k, v in run.items() if k not in ("count", "seed", "jobs")}
    size = options.get("size", labirint.DEFAULT_SIZE)
    assert len(made) == run["count"]
    assert made.walls.shape == (run["count"], size[1], size[0])
    assert made.walls.dtype == np.bool_ and made.path.dtype == np.int32
    assert made.offsets[0] == 0 and made.offsets[-1] == len(made.path)
    for i in range(run["count"]):
        maze = labirint.generate((run["seed"] + i) % 2**64, **options)
        assert (made.walls[i] == maze.walls).all()
        assert tuple(made.start[i]) == maze.start and tuple(made.finish[i]) == maze.finish
        assert (made.path_of(i) == maze.path).all()


def test_one_maze_is_arrays_of_one():
    made = labirint.arrays(1, 1, size=(9, 7))
    assert made.walls.shape == (1, 7, 9) and made.offsets.tolist() == [0, len(made.path)]
