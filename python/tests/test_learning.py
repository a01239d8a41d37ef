"""Data sets read back for learning: lines, shards and saved batches into Mazes and Arrays, a
batch as a sequence, and a split by the maze's hash that never puts a maze in both parts."""

import hashlib
import json
import os
import warnings

import numpy as np
import pytest

import labirint

SIZE = (11, 9)


def same_maze(a, b):
    """Whether two Mazes hold the same maze, ends, path and seed."""
    return (a == b and a.start == b.start and a.finish == b.finish and (a.walls == b.walls).all()
            and a.path.shape == b.path.shape and (a.path == b.path).all() and a.seed == b.seed)


# ---- read ----


@pytest.mark.parametrize("braid", [0, 60])
@pytest.mark.parametrize("fields", [None, ["maze", "path"], ["maze"], ["maze", "figures"]])
def test_read_gives_generates_mazes_whatever_keys_a_line_has(fields, braid):
    lines = list(labirint.dataset(12, 40, size=SIZE, braid=braid, fields=fields))
    for maze, line in zip(labirint.read(lines), lines, strict=True):
        made = labirint.generate(maze.seed, size=SIZE, braid=braid)
        assert maze == made and maze.start == made.start and maze.finish == made.finish
        assert (maze.walls == made.walls).all() and maze.seed == int(line["seed"])
        assert maze.figures == line.get("figures")
        # A path the line lacks is found from the maze: the same when the maze has one route,
        # one as short when it has several.
        assert len(maze.path) == len(made.path) and tuple(maze.path[0]) == made.start
        assert tuple(maze.path[-1]) == made.finish
        if braid == 0 or "path" in (fields or labirint.FIELDS):
            assert (maze.path == made.path).all()
        assert not maze.path.flags.writeable


def test_read_takes_a_file_a_folder_of_shards_and_lines_as_text_or_bytes(tmp_path):
    text = b"".join(labirint._chunks(9, 5, size=SIZE))
    (tmp_path / "all.jsonl").write_bytes(text)
    lines = text.splitlines(keepends=True)
    shards = tmp_path / "shards"
    shards.mkdir()
    for k, part in enumerate([lines[:4], lines[4:]]):
        (shards / f"shard-{k:05}.jsonl").write_bytes(b"".join(part))
    expected = list(labirint.read(labirint.dataset(9, 5, size=SIZE)))
    for source in [str(tmp_path / "all.jsonl"), tmp_path / "all.jsonl", shards, lines,
                   [line.decode() for line in lines], iter(lines)]:
        assert all(same_maze(a, b) for a, b in zip(labirint.read(source), expected, strict=True))


def test_read_follows_a_folders_manifest(tmp_path):
    # The manifest names the shards in seed order; a file it does not name is not read.
    lines = list(labirint._chunks(6, 1, size=SIZE))
    text = b"".join(lines).splitlines(keepends=True)
    (tmp_path / "shard-00001.jsonl").write_bytes(b"".join(text[:3]))
    (tmp_path / "shard-00000.jsonl").write_bytes(b"".join(text[3:]))
    (tmp_path / "shard-00002.jsonl").write_bytes(text[0])
    (tmp_path / "manifest.json").write_text(json.dumps(
        {"shards": [{"name": "shard-00001.jsonl"}, {"name": "shard-00000.jsonl"}]}))
    assert [maze.seed for maze in labirint.read(tmp_path)] == [1, 2, 3, 4, 5, 6]


@pytest.mark.parametrize("line", ['{"format": 2, "seed": "1"}', "[1, 2]", "{not json"])
def test_read_refuses_a_line_without_its_maze(line):
    with pytest.raises(ValueError):
        list(labirint.read([line]))


# ---- Arrays from lines, saved and loaded, as a sequence ----


def test_arrays_from_lines_are_arrays_of_the_same_run():
    made = labirint.arrays(15, 70, size=SIZE, algorithm="kruskal")
    for lines in [labirint.dataset(15, 70, size=SIZE, algorithm="kruskal"),
                  labirint.dataset(15, 70, size=SIZE, algorithm="kruskal", fields=["maze"]),
                  list(made)]:
        read = labirint.Arrays.from_lines(lines)
        for name in ("walls", "start", "finish", "path", "offsets", "seeds"):
            assert (getattr(read, name) == getattr(made, name)).all(), name
    read = labirint.Arrays.from_lines(labirint.dataset(15, 70, size=SIZE, algorithm="kruskal"))
    assert read.config == made.config


def test_arrays_from_lines_refuse_mazes_of_two_sizes_and_none():
    lines = [*labirint.dataset(2, 1, size=(9, 9)), *labirint.dataset(2, 1, size=(11, 9))]
    with pytest.raises(ValueError):
        labirint.Arrays.from_lines(lines)
    with pytest.raises(ValueError):
        labirint.Arrays.from_lines([])


def test_a_saved_batch_loads_as_it_was(tmp_path):
    made = labirint.arrays(20, 2**64 - 20, size=SIZE, braid=30)
    made.save(tmp_path / "batch.npz")
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        loaded = labirint.load(tmp_path / "batch.npz")
    for name in ("walls", "start", "finish", "path", "offsets", "seeds"):
        got, want = getattr(loaded, name), getattr(made, name)
        assert got.dtype == want.dtype and (got == want).all(), name
    assert loaded.config == made.config and json.loads(json.dumps(loaded.config)) == made.config
    assert loaded[19].seed == 2**64 - 1


def rewrite_config(path, **changes):
    """Change keys of the configuration of a saved batch."""
    with np.load(path) as saved:
        arrays = dict(saved)
    config = json.loads(str(arrays["config"]))
    config.update(changes)
    arrays["config"] = np.array(json.dumps(config))
    np.savez(path, **arrays)


def test_load_refuses_another_format_and_warns_on_another_version(tmp_path):
    path = tmp_path / "batch.npz"
    labirint.arrays(3, 1, size=SIZE).save(path)
    rewrite_config(path, version="0.9.0")
    with pytest.warns(UserWarning, match="0.9.0"):
        assert len(labirint.load(path)) == 3
    rewrite_config(path, format=3)
    with pytest.raises(ValueError, match="format"):
        labirint.load(path)
    np.savez(tmp_path / "other.npz", walls=np.zeros(3))
    with pytest.raises(ValueError):
        labirint.load(tmp_path / "other.npz")


def test_a_batch_is_a_sequence_of_mazes():
    made = labirint.arrays(10, 100, size=SIZE, ends="corners")
    assert len(made) == 10
    for k, maze in enumerate(made):
        assert same_maze(maze, labirint.generate(100 + k, size=SIZE, ends="corners"))
        assert same_maze(made[k - 10], maze) and same_maze(made[np.int64(k)], maze)
    with pytest.raises(IndexError):
        made[10]
    mask = np.array([k % 3 == 0 for k in range(10)])
    for key, seeds in [(slice(2, 5), [102, 103, 104]), (mask, [100, 103, 106, 109]),
                       (np.array([9, 0]), [109, 100]), (slice(5, 5), [])]:
        part = made[key]
        assert isinstance(part, labirint.Arrays) and list(part.seeds) == seeds
        assert [maze.seed for maze in part] == seeds
        for maze in part:
            assert same_maze(maze, made[maze.seed - 100])
        assert part.config["count"] == len(seeds)
    assert made[2:5].config == dict(made.config, count=3, seed="102")
    assert "seed" not in made[mask].config  # seeds that do not follow are no run's


# ---- split ----


def test_split_puts_a_maze_in_one_part_whatever_its_seed():
    # 5 by 5: ten thousand seeds make 4 mazes, so seed ranges overlap and a split must not.
    first = labirint.read(labirint.dataset(2000, 1, size=(5, 5), fields=["maze"]))
    second = labirint.read(labirint.dataset(2000, 5001, size=(5, 5), fields=["maze"]))
    train, test = labirint.split([*first, *second], test=0.5)
    assert train and test and not {m.text for m in train} & {m.text for m in test}


def test_split_is_sha256_of_the_maze_text():
    mazes = list(labirint.arrays(300, 1, size=(15, 15)))
    train, test = labirint.split(mazes, test=0.2)
    for maze in mazes:
        digest = hashlib.sha256(maze.text.encode()).hexdigest()
        assert (int(digest[:16], 16) < 0.2 * 2**64) == (maze in test) != (maze in train)
    assert 30 < len(test) < 90
    batch_train, batch_test = labirint.split(labirint.arrays(300, 1, size=(15, 15)), test=0.2)
    assert isinstance(batch_test, labirint.Arrays)
    assert list(batch_test) == test and list(batch_train) == train
    assert labirint.split(mazes, test=0) == (mazes, [])
    assert labirint.split(mazes, test=1) == ([], mazes)


@pytest.mark.parametrize("test", [-0.1, 1.5, "0.2", True])
def test_split_refuses_a_fraction_outside_0_to_1(test):
    with pytest.raises(ValueError):
        labirint.split([], test=test)


# ---- images, planes and padded paths ----


def colour(name):
    """PALETTE's colour of name as (r, g, b)."""
    text = labirint.PALETTE[name]
    return tuple(int(text[i : i + 2], 16) for i in (1, 3, 5))


def test_the_palette_is_the_pictures(programs, tmp_path):
    # labirint-view's SVG of a checked route draws its cells in the same colours.
    maze = labirint.generate(3, size=(9, 7))
    (tmp_path / "m.txt").write_text(maze.text)
    _, route = labirint.solve(maze.text)
    (tmp_path / "r.txt").write_text(route)
    status, _, err = programs.run("labirint-view", str(tmp_path / "m.txt"), str(tmp_path / "r.txt"),
                                  "--svg", str(tmp_path / "m.svg"))
    assert status == 0, err
    svg = (tmp_path / "m.svg").read_text()
    for name in ("wall", "free", "start", "finish", "path"):
        assert labirint.PALETTE[name].lower() in svg.lower(), name


@pytest.mark.parametrize("cell", [1, 3])
@pytest.mark.parametrize("options", [dict(size=(5, 5)), dict(size=(21, 9), braid=50,
                                                             ends="corners")])
def test_images_draw_each_cell_in_the_palette(options, cell):
    made = labirint.arrays(6, 9, **options)
    images = made.images(cell=cell)
    count, height, width = made.walls.shape
    assert images.dtype == np.uint8 and images.shape == (count, height * cell, width * cell, 3)
    for k, maze in enumerate(made):
        on_path = {tuple(p) for p in maze.path}
        for y in range(height):
            for x in range(width):
                name = ("start" if (y, x) == maze.start else "finish" if (y, x) == maze.finish
                        else "path" if (y, x) in on_path else "wall" if maze.walls[y, x]
                        else "free")
                square = images[k, y * cell : (y + 1) * cell, x * cell : (x + 1) * cell]
                assert (square == colour(name)).all(), (k, y, x, name)


def test_images_refuse_a_cell_below_one():
    with pytest.raises(ValueError):
        labirint.arrays(1, 1, size=(5, 5)).images(cell=0)


def test_planes_are_walls_ends_and_path():
    made = labirint.arrays(8, 4, size=(13, 11), braid=20)
    planes = made.planes()
    assert planes.dtype == np.bool_ and planes.shape == (8, 4, 11, 13)
    for k, maze in enumerate(made):
        assert (planes[k, 0] == maze.walls).all()
        assert list(zip(*np.nonzero(planes[k, 1]))) == [maze.start]
        assert list(zip(*np.nonzero(planes[k, 2]))) == [maze.finish]
        assert {tuple(int(v) for v in c) for c in zip(*np.nonzero(planes[k, 3]))} == {
            tuple(int(v) for v in p) for p in maze.path}
        assert not (planes[k, 0] & planes[k, 3]).any()


@pytest.mark.parametrize("fill", [-1, 0, 99])
def test_padded_paths_hold_each_path_and_fill_after_it(fill):
    made = labirint.arrays(7, 30, size=(15, 9))
    paths, mask = made.padded_paths(fill=fill)
    lengths = np.diff(made.offsets)
    assert paths.dtype == np.int32 and paths.shape == (7, lengths.max(), 2)
    assert mask.dtype == np.bool_ and (mask.sum(axis=1) == lengths).all()
    for k in range(7):
        n = lengths[k]
        assert (paths[k, :n] == made.path_of(k)).all() and (paths[k, n:] == fill).all()
        assert mask[k, :n].all() and not mask[k, n:].any()


# ---- tokens ----

TOKEN_CASES = [dict(size=(5, 5)), dict(size=(128, 128), algorithm="eller", braid=30),
               dict(size=(6, 8), ends="corners")] + [
    dict(size=(9 + 4 * n, 7 + 2 * n), algorithm=a, braid=(0, 50)[n % 2],
         ends=labirint.ENDS[n % len(labirint.ENDS)]) for n, a in enumerate(labirint.ALGORITHMS)]


@pytest.mark.parametrize("form", ["rows", "adjacency"])
@pytest.mark.parametrize("options", TOKEN_CASES, ids=repr)
def test_tokens_give_the_maze_and_path_back(options, form):
    made = labirint.arrays(4, 11, **options)
    ids, mask, vocabulary = made.tokens(form)
    assert vocabulary is labirint.VOCABULARY and ids.dtype == np.int32 and mask.dtype == np.bool_
    assert ids.shape == mask.shape and (ids[~mask] == 0).all() and vocabulary[0] == "<pad>"
    assert mask[:, 0].all() and len(ids) == 4
    for k, maze in enumerate(made):
        back = labirint.from_tokens(ids[k], form)
        assert back == maze and back.start == maze.start and back.finish == maze.finish
        assert (back.walls == maze.walls).all() and (back.path == maze.path).all()
        words = [vocabulary[i] for i in ids[k][mask[k]]]
        assert words[-1] == "<end>" and labirint.from_tokens(words, form) == maze


def test_the_rows_form_is_the_text_then_the_path():
    maze = labirint.generate(7, size=(11, 7), algorithm="kruskal")
    batch = labirint.Arrays.from_lines([maze])
    ids, mask, vocabulary = batch.tokens("rows")
    words = [vocabulary[i] for i in ids[0]]
    mark = words.index("<path>")
    assert "".join(words[:mark]).replace("<eol>", "\n") == maze.text
    assert words[mark + 1 :] == [str(v) for v in maze.path.reshape(-1)] + ["<end>"]


def test_the_vocabulary_is_fixed():
    # Ids keep their meaning: a model trained on them reads them in a later version.
    assert labirint.VOCABULARY[:14] == ("<pad>", "<eol>", "<size>", "<adjlist>", "<->", ";",
                                        "<origin>", "<target>", "<path>", "<end>", "#", " ",
                                        ">", "<")
    assert labirint.VOCABULARY[14:] == tuple(str(n) for n in range(256))


@pytest.mark.parametrize("form, tokens", [
    ("rows", []), ("rows", ["#", "<eol>", "<end>"]), ("rows", [999]),
    ("rows", ["#", ">", "<", "<eol>", "#", "<eol>", "<path>", "<end>"]),
    ("adjacency", ["<size>", "5", "5"]), ("adjacency", ["<size>", "5", "5", "<adjlist>",
                                                        "1", "1", "<->", "1", "<end>"]),
    ("columns", ["<end>"]),
])
def test_from_tokens_refuses_what_is_no_maze(form, tokens):
    with pytest.raises(ValueError):
        labirint.from_tokens(tokens, form)
