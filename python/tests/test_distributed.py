"""A data set written on a Dask LocalCluster of 3 worker processes: the
shards, concatenated, are one labirint-gen --count run byte for byte, made
again over themselves they keep their bytes, and a client of the
scheduler's address writes the same."""

import os

import pytest
from distributed import Client, LocalCluster

import labirint
from labirint.distributed import write_dataset


@pytest.fixture(scope="module")
def cluster():
    with LocalCluster(n_workers=3, threads_per_worker=2, processes=True,
                      dashboard_address=None) as cluster:
        yield cluster


def joined(paths):
    data = b""
    for path in paths:
        with open(path, "rb") as f:
            data += f.read()
    return data


OPTIONS = dict(size=(23, 17), algorithm="kruskal", braid=20, ends="random")
ARGS = ["--size", "23x17", "--algorithm", "kruskal", "--braid", "20", "--ends", "random"]


def test_the_shards_are_one_run(programs, cluster, tmp_path):
    expected = programs.gen("--count", "103", "--seed", "42", *ARGS, "--jsonl", "-")
    with Client(cluster) as client:
        paths = write_dataset(client, str(tmp_path / "set"), 103, 42, 7, jobs=2, **OPTIONS)
        assert [os.path.basename(p) for p in paths] == [f"shard-{i:05d}.jsonl" for i in range(7)]
        assert joined(paths) == expected
        # Written again over the same shards, as a retried task writes them: the same bytes,
        # and no part file left beside them.
        again = write_dataset(client, str(tmp_path / "set"), 103, 42, 7, jobs=2, **OPTIONS)
    assert again == paths and joined(again) == expected
    assert sorted(os.listdir(tmp_path / "set")) == sorted(os.path.basename(p) for p in paths)


def test_a_client_of_the_schedulers_address_writes_the_same(programs, cluster, tmp_path):
    expected = programs.gen("--count", "50", "--seed", "7", "--size", "15x9", "--fields",
                            "maze,path", "--jsonl", "-")
    with Client(cluster.scheduler_address) as client:
        paths = write_dataset(client, str(tmp_path), 50, 7, 3, size=(15, 9), fields=["maze", "path"])
    assert joined(paths) == expected


@pytest.mark.parametrize(
    "count, seed, shards, options",
    [(10, 1, 0, {}), (10, 1, 11, {}), (10, -1, 2, {}), (10, 1, 2, {"algorithm": "nope"}),
     (0, 1, 1, {}), (10, 1, 2, {"fields": "nope"})],
)
def test_refused_before_any_task(cluster, tmp_path, count, seed, shards, options):
    with Client(cluster) as client:
        with pytest.raises(ValueError):
            write_dataset(client, str(tmp_path / "set"), count, seed, shards, **options)
    assert not (tmp_path / "set").exists()
