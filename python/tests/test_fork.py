"""The module across fork: a child made while a data set's threads are at work answers, by each
start method multiprocessing has; a child goes on with a data set its parent started."""

import multiprocessing

import pytest

import labirint

TIMEOUT = 60  # seconds a pool's work may take before the child counts as hung


def answers(seed):
    """What a child answers: a solve, the figures and a short data set of its own."""
    maze = labirint.generate(seed, size=(21, 15))
    status, route = labirint.solve(maze.text)
    figures = labirint.stats(maze.text)
    lines = [line["seed"] for line in labirint.dataset(3, seed, size=(9, 9), jobs=2)]
    return status, len(route) > 0, figures["width"], lines


@pytest.mark.parametrize("method", ["fork", "forkserver", "spawn"])
def test_a_child_made_while_a_data_set_runs_answers(method):
    context = multiprocessing.get_context(method)
    expected = [answers(seed) for seed in range(4)]
    for _ in range(5 if method == "fork" else 1):
        # Threads making lines, each taking the solver's state line after line, at the fork.
        lines = labirint.dataset(100000, 1, size=(31, 31), jobs=4)
        next(lines)
        with context.Pool(2) as pool:
            try:
                got = pool.map_async(answers, range(4)).get(TIMEOUT)
            except multiprocessing.TimeoutError:
                pool.terminate()
                pytest.fail(f"a child made by {method} hung")
        lines.close()
        assert got == expected


AHEAD = 200  # lines: more than the chunks the threads make ahead of the reader


def go_on(lines, out):
    """In a child: the parent's data set's next lines, their seeds, to the parent."""
    out.send([int(next(lines)["seed"]) for _ in range(AHEAD)])


def test_a_forked_child_goes_on_with_its_parents_data_set():
    context = multiprocessing.get_context("fork")
    lines = labirint.dataset(5000, 10, size=(15, 15), jobs=1)
    first = int(next(lines)["seed"])
    mine, theirs = context.Pipe()
    child = context.Process(target=go_on, args=(lines, theirs))
    child.start()
    assert mine.poll(TIMEOUT), "the child hung"
    assert mine.recv() == list(range(first + 1, first + 1 + AHEAD))
    child.join(TIMEOUT)
    assert child.exitcode == 0
    assert [int(next(lines)["seed"]) for _ in range(AHEAD)] == list(range(first + 1, first + 1 + AHEAD))
