"""A data set written on a Dask LocalCluster of 3 worker processes: the
shards, concatenated, are one labirint-gen --count run byte for byte, made
again over themselves they keep their bytes, and a client of the
scheduler's address writes the same."""

import hashlib
import json
import os

import numpy as np
import pytest
from distributed import Client, LocalCluster

import labirint
from labirint.distributed import MANIFEST, write_dataset, write_shard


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
    assert sorted(os.listdir(tmp_path / "set")) == sorted(
        [MANIFEST] + [os.path.basename(p) for p in paths])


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


def listing(folder):
    return sorted(os.listdir(folder))


def test_the_manifest_names_the_run_and_each_shard(programs, cluster, tmp_path):
    with Client(cluster) as client:
        paths = write_dataset(client, str(tmp_path), 40, 9, 3, jobs=1, **OPTIONS)
    with open(tmp_path / MANIFEST, encoding="utf-8") as f:
        manifest = json.load(f)
    assert manifest["format"] == "labirint-dataset" and manifest["version"] == labirint.__version__
    assert manifest["options"] == {"size": [23, 17], "algorithm": "kruskal", "braid": 20,
                                   "ends": "random", "fields": None}
    assert manifest["count"] == 40 and manifest["seeds"] == [9, 48]
    for entry, path in zip(manifest["shards"], paths, strict=True):
        with open(path, "rb") as f:
            data = f.read()
        assert entry == {"name": os.path.basename(path), "lines": data.count(b"\n"),
                         "sha256": hashlib.sha256(data).hexdigest()}
    assert sum(entry["lines"] for entry in manifest["shards"]) == 40


def test_a_folder_with_another_runs_shards_is_refused_or_overwritten(programs, cluster, tmp_path):
    folder = str(tmp_path / "set")
    with Client(cluster) as client:
        write_dataset(client, folder, 100, 1, 4, size=(9, 9))
        before = listing(folder)
        for shards, seed in ((2, 1), (4, 2)):  # fewer shards; other seeds
            with pytest.raises(FileExistsError, match="overwrite=True"):
                write_dataset(client, folder, 100, seed, shards, size=(9, 9))
            assert listing(folder) == before
        paths = write_dataset(client, folder, 100, 1, 2, size=(9, 9), overwrite=True)
    assert listing(folder) == sorted([MANIFEST] + [os.path.basename(p) for p in paths])
    assert joined(paths) == programs.gen("--count", "100", "--seed", "1", "--size", "9x9",
                                         "--jsonl", "-")


def test_shards_without_a_manifest_count_as_another_run(cluster, tmp_path):
    (tmp_path / "shard-00000.jsonl").write_bytes(b"{}\n")
    (tmp_path / "notes.txt").write_bytes(b"mine")
    with Client(cluster) as client:
        with pytest.raises(FileExistsError):
            write_dataset(client, str(tmp_path), 10, 1, 2, size=(9, 9))
        write_dataset(client, str(tmp_path), 10, 1, 2, size=(9, 9), overwrite=True)
    assert listing(tmp_path) == [MANIFEST, "notes.txt", "shard-00000.jsonl", "shard-00001.jsonl"]
    assert (tmp_path / "shard-00000.jsonl").read_bytes().count(b"\n") == 5


def test_stale_part_files_go_when_a_shard_is_written_again_and_when_the_run_ends(cluster, tmp_path):
    stale = tmp_path / ".shard-00000.jsonl.0123456789abcdef.part"
    stale.write_bytes(b"x" * 100000)
    write_shard(str(tmp_path), "shard-00000.jsonl", 5, 1, {"size": (9, 9)})
    assert listing(tmp_path) == ["shard-00000.jsonl"]
    with Client(cluster) as client:
        write_dataset(client, str(tmp_path), 10, 1, 2, size=(9, 9), overwrite=True)
        other = tmp_path / ".shard-00001.jsonl.fedcba9876543210.part"
        other.write_bytes(b"x")
        write_dataset(client, str(tmp_path), 10, 1, 2, size=(9, 9))  # the same run again
    assert listing(tmp_path) == [MANIFEST, "shard-00000.jsonl", "shard-00001.jsonl"]


@pytest.mark.parametrize("seed", [np.uint64(5), np.int32(5), 5])
def test_any_integral_seed_is_taken_exactly(programs, cluster, tmp_path, seed):
    with Client(cluster) as client:
        paths = write_dataset(client, str(tmp_path), 20, seed, 3, size=(9, 9))
    assert joined(paths) == programs.gen("--count", "20", "--seed", "5", "--size", "9x9",
                                         "--jsonl", "-")


def test_a_big_numpy_seed_is_not_rounded(programs, cluster, tmp_path):
    seed = 2**64 - 20
    with Client(cluster) as client:
        paths = write_dataset(client, str(tmp_path), 20, np.uint64(seed), 3, size=(9, 9))
    assert joined(paths) == programs.gen("--count", "20", "--seed", str(seed), "--size", "9x9",
                                         "--jsonl", "-")


def test_a_run_past_the_last_seed_is_refused_as_labirint_gen_refuses_it(programs, cluster, tmp_path):
    expected = programs.refusal("labirint-gen", "--count", "3", "--seed", str(2**64 - 2),
                                "--jsonl", "-")
    with Client(cluster) as client:
        with pytest.raises(ValueError) as raised:
            write_dataset(client, str(tmp_path / "set"), 3, 2**64 - 2, 3)
    assert str(raised.value) == expected
    assert not (tmp_path / "set").exists()


@pytest.mark.parametrize("seed", [True, 5.0, "5"])
def test_a_seed_not_integral_is_refused(cluster, tmp_path, seed):
    with Client(cluster) as client:
        with pytest.raises(TypeError, match="seed"):
            write_dataset(client, str(tmp_path / "set"), 10, seed, 2)
    assert not (tmp_path / "set").exists()
