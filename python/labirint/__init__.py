"""labirint: the maze toolkit's core, the same C++ as its programs.

Every answer is the programs' own, byte for byte: generate() makes the maze
labirint-gen prints, solve() gives labirint's status and route file, stats()
the figures of labirint-view --stats --json, dataset() the lines of
labirint-gen --count as dicts, arrays() many mazes at once as NumPy arrays.
A value the programs refuse raises ValueError with their message.
"""

import collections
import hashlib
import json
import operator
import os
import secrets
import warnings

import numpy as np

from . import _core

__all__ = ["ALGORITHMS", "ENDS", "FIELDS", "SEARCHES", "DEFAULT_SIZE", "PALETTE", "Maze",
           "Arrays", "Checked", "generate", "solve", "check", "replay", "stats", "dataset",
           "arrays", "random_seed", "read", "load", "split", "VOCABULARY", "from_tokens"]

__version__ = _core.version

ALGORITHMS = _core.algorithms  # the names --algorithm takes, the default first
ENDS = _core.ends  # the names --ends takes, the default first
FIELDS = _core.fields  # the keys of a data set's line, in a line's order
DEFAULT_SIZE = _core.default_size  # (width, height) when no size is given
SEARCHES = _core.searches  # the names replay's search takes, the default first
# The colours, "#rrggbb", of a maze's walls, free cells, start, finish and path, as every picture
# of the toolkit draws them (labirint-view(1), COLOURS): Arrays.images draws in them.
PALETTE = dict(_core.shades)
ROUTE_LIMIT = 1 << 20  # the longest route file labirint-view reads, in bytes


def _name(value, option):
    """A name option's bytes, as a command line would give them: a name that is not UTF-8
    (lone surrogates, as os.fsdecode leaves bytes it cannot decode) as those bytes, so that the
    programs' message quotes them."""
    if not isinstance(value, str):
        raise TypeError(f"{option} must be a str, not {type(value).__name__}")
    try:
        return value.encode("utf-8", "surrogateescape")
    except UnicodeEncodeError:
        return value.encode("utf-8", "surrogatepass")


def _integer(value, option):
    """An integral value exactly, as an int: an int or a NumPy integer, not a bool or a float."""
    if isinstance(value, bool) or not hasattr(value, "__index__"):
        raise TypeError(f"{option} must be an int, not {type(value).__name__}")
    return operator.index(value)


def _number(value, option):
    """A number option's text, as a command line would spell it."""
    return str(_integer(value, option))


def _given(seed, size, algorithm, braid, ends):
    """The options as labirint-gen's command line gives them, in the core's order
    (algorithm, size, seed, braid, ends); None where the default is taken."""
    if size is None:
        spelled = None
    else:
        if isinstance(size, (str, bytes)) or not hasattr(size, "__len__") or len(size) != 2:
            raise TypeError(f"size must be (width, height), not {size!r}")
        width, height = size
        spelled = f"{_number(width, 'width')}x{_number(height, 'height')}"
    return [_name(algorithm, "algorithm"), spelled, _number(seed, "seed"), _number(braid, "braid"),
            _name(ends, "ends")]


def _bytes(text, what="a maze"):
    """A text's bytes: a str as UTF-8, bytes-like as they are."""
    if isinstance(text, str):
        return text.encode("utf-8")
    if isinstance(text, (bytes, bytearray, memoryview)):
        return bytes(text)
    raise TypeError(f"{what} is a str or bytes, not {type(text).__name__}")


def _jobs(jobs):
    """--jobs's text: None for every core."""
    return None if jobs is None else _number(jobs, "jobs")


def _fields_text(fields):
    """--fields's text, from a str as the option takes it or from names: None for a line's
    default keys."""
    if fields is None:
        return None
    if isinstance(fields, str):
        return _name(fields, "fields")
    if isinstance(fields, (bytes, bytearray, memoryview)) or not hasattr(fields, "__iter__"):
        raise TypeError(f"fields must be a str or names, not {type(fields).__name__}")
    return b",".join(_name(name, "a name of fields") for name in fields)


class _Record:
    """Values by name, in the order of the class's __slots__."""

    __slots__ = ()

    def __init__(self, *values):
        for name, value in zip(self.__slots__, values, strict=True):
            object.__setattr__(self, name, value)

    def __reduce__(self):
        # By its values, so that every pickle protocol takes it (0 and 1 know no __slots__).
        return type(self), tuple(getattr(self, name) for name in self.__slots__)


class Maze(_Record):
    """A maze as labirint-gen makes it.

    text: the maze exactly as labirint-gen prints it (a row a line, LF ends);
    rows: its rows, without line ends; walls: a NumPy bool array of shape
    (height, width), True on "#"; start and finish: (row, column); path: a
    NumPy int32 array of shape (n, 2), the (row, column) cells of a shortest
    path from the start to the finish, both included; seed: the seed it was
    made from, None when not known; figures: a data set line's figures, None
    when the line had none.
    """

    __slots__ = ("text", "start", "finish", "walls", "_path", "seed", "figures")

    def __init__(self, text, start, finish, walls, path, seed=None, figures=None):
        # A maze does not change: its arrays are read-only, as its text is. A path not given is
        # found from the maze when it is first asked for.
        walls.setflags(write=False)
        if path is not None:
            path.setflags(write=False)
        super().__init__(text, tuple(start), tuple(finish), walls, path, seed, figures)

    def __setattr__(self, name, value):
        raise AttributeError(f"a Maze does not change: {name} cannot be set")

    def __delattr__(self, name):
        raise AttributeError(f"a Maze does not change: {name} cannot be deleted")

    def __eq__(self, other):
        return self.text == other.text if isinstance(other, Maze) else NotImplemented

    def __hash__(self):
        return hash(self.text)

    @property
    def path(self):
        """The (row, column) cells of a shortest path from the start to the finish, (n, 2)."""
        if self._path is None:
            found = _shortest_path(self.walls, self.start, self.finish)
            found.setflags(write=False)
            object.__setattr__(self, "_path", found)
        return self._path

    @property
    def rows(self):
        """The maze's rows, without their line ends."""
        return self.text.splitlines()

    def __repr__(self):
        height, width = self.walls.shape
        return f"<labirint.Maze {width}x{height} start={self.start} finish={self.finish}>"


def _shortest_path(walls, start, finish):
    """The cells of a shortest path from start to finish over the free cells of walls, both
    included, int32 (n, 2); empty when the finish is not reached. Of paths equally short, the
    one a breadth-first search takes stepping up, right, down, left."""
    height, width = walls.shape
    came = {tuple(start): None}
    queue = collections.deque([tuple(start)])
    while queue:
        cell = queue.popleft()
        if cell == tuple(finish):
            cells = []
            while cell is not None:
                cells.append(cell)
                cell = came[cell]
            return np.array(cells[::-1], dtype=np.int32).reshape(-1, 2)
        y, x = cell
        for step in ((y - 1, x), (y, x + 1), (y + 1, x), (y, x - 1)):
            if (0 <= step[0] < height and 0 <= step[1] < width and not walls[step]
                    and step not in came):
                came[step] = cell
                queue.append(step)
    return np.zeros((0, 2), dtype=np.int32)


def _text_of(walls, start, finish):
    """A maze's text, as labirint-gen prints it, from its walls and ends."""
    grid = np.where(walls, "#", " ").astype("<U1")
    grid[tuple(start)] = ">"
    grid[tuple(finish)] = "<"
    return "".join("".join(row) + "\n" for row in grid)


def _maze_of_line(line):
    """A Maze from a data set's line: its text as labirint-gen writes it, its json.loads dict,
    or their bytes. A line without a maze raises ValueError."""
    if isinstance(line, (str, bytes, bytearray, memoryview)):
        line = json.loads(bytes(line) if not isinstance(line, str) else line)
    if not isinstance(line, dict) or not isinstance(line.get("maze"), list):
        raise ValueError("a data set's line holds its maze (--fields with maze) to be read")
    rows = line["maze"]
    text = "".join(row + "\n" for row in rows)
    walls = np.array([[c == "#" for c in row] for row in rows], dtype=np.bool_).reshape(
        len(rows), len(rows[0]) if rows else 0)
    start = line.get("start") or _find(rows, ">")
    finish = line.get("finish") or _find(rows, "<")
    path = line.get("path")
    if path is not None:
        path = np.array(path, dtype=np.int32).reshape(-1, 2)
    seed = line.get("seed")
    return Maze(text, start, finish, walls, path, None if seed is None else int(seed),
                line.get("figures"))


def _find(rows, mark):
    """(row, column) of the first mark in the rows; ValueError when there is none."""
    for y, row in enumerate(rows):
        x = row.find(mark)
        if x >= 0:
            return (y, x)
    raise ValueError(f"a maze without {mark!r}")


def _lines_of(source):
    """The lines of source: a .jsonl file's, a folder of shards' in seed order (by its
    manifest.json when it has one, else its shard-*.jsonl by name), or an iterable's."""
    if isinstance(source, (str, os.PathLike)):
        path = os.fspath(source)
        if os.path.isdir(path):
            manifest = os.path.join(path, "manifest.json")
            if os.path.exists(manifest):
                with open(manifest, encoding="utf-8") as f:
                    names = [shard["name"] for shard in json.load(f)["shards"]]
            else:
                names = sorted(n for n in os.listdir(path)
                               if n.startswith("shard-") and n.endswith(".jsonl"))
            for name in names:
                yield from _lines_of(os.path.join(path, name))
            return
        with open(path, "rb") as f:
            for line in f:
                if line.strip():
                    yield line
        return
    for line in source:
        if isinstance(line, dict) or line.strip():
            yield line


def read(source):
    """Yield the Mazes of a data set's lines, in their order: source is a .jsonl file's path,
    a folder of shards (through its manifest.json when it has one) or an iterable of lines
    (str, bytes or the dicts dataset() yields). A key a line lacks is found from its maze:
    the ends from ">" and "<", the path when asked for; figures are None without the key."""
    for line in _lines_of(source):
        yield _maze_of_line(line)


def random_seed():
    """A seed drawn at random from the system's source (secrets), 0 to 2**64 - 1, to pass
    where a call takes one: labirint-gen draws one when none is given, the calls here ask."""
    return secrets.randbits(64)


def generate(seed, size=None, algorithm=ALGORITHMS[0], braid=0, ends=ENDS[0]):
    """Make the maze of labirint-gen --seed SEED --size WxH --algorithm A
    --braid B --ends E; size is (width, height), DEFAULT_SIZE when None.
    Seeds are ints from 0 to 2**64 - 1. Returns a Maze (its seed the one given)."""
    made = _core.generate(_given(seed, size, algorithm, braid, ends))
    if isinstance(made, str):
        raise ValueError(made)
    return Maze(*made, _integer(seed, "seed"))


def solve(text):
    """Solve the maze as labirint MAZE ROUTE does: (status, route), the
    route file's text and the exit status, 0, -1 when the maze does not load
    or -3 when it has no route (the route is then "")."""
    return _core.solve(_bytes(text))


class Checked(_Record):
    """A route checked as labirint-view MAZE ROUTE checks it.

    status: 0 when the route is valid, 1 when not; verdict: the last line it
    prints; text: all it prints, the maze with the route drawn.
    """

    __slots__ = ("status", "verdict", "text")

    def __repr__(self):
        return f"<labirint.Checked status={self.status} verdict={self.verdict!r}>"


def check(text, route):
    """Check the route file's text against the maze as labirint-view MAZE
    ROUTE does: a Checked. A maze that does not load raises ValueError with
    labirint-view's message."""
    made = _core.check(_bytes(text, "the maze"), _bytes(route, "the route"))
    if isinstance(made, str):
        raise ValueError(made or f"the route is longer than {ROUTE_LIMIT} bytes, which "
                         "labirint-view does not read")
    return Checked(*made)


def replay(text, search=SEARCHES[0], pass_=None):
    """Replay the search over the maze as labirint-view --replay MAZE
    --search SEARCH --pass PASS does: the text it prints, at pass pass_ (an
    int; the last when None). A pass it refuses, or a maze that does not
    load, raises ValueError with its message."""
    if not isinstance(search, str):
        raise TypeError(f"search must be a str, not {type(search).__name__}")
    if search not in SEARCHES:
        raise ValueError(f"search must be one of {', '.join(SEARCHES)}, not {search!r}")
    spelled = None if pass_ is None else _number(pass_, "pass_")
    made = _core.replay(_bytes(text, "the maze"), SEARCHES.index(search), spelled)
    if isinstance(made, str):
        raise ValueError(made)
    return made[1]


def stats(text):
    """Measure the maze as labirint-view --stats --json does: the dict of
    its object. A maze that does not load raises ValueError."""
    loaded, answer = _core.stats(_bytes(text))
    if not loaded:
        raise ValueError(answer)
    return json.loads(answer)


def _run(count, seed, size, algorithm, braid, ends, fields, jobs):
    """A run's values as the core reads them."""
    return (_given(seed, size, algorithm, braid, ends), _number(count, "count"),
            _fields_text(fields), _jobs(jobs))


def _refuse(count, seed, size=None, algorithm=ALGORITHMS[0], braid=0, ends=ENDS[0], fields=None,
            jobs=None):
    """Raise ValueError with the programs' message when they refuse a value of this run."""
    message = _core.refuse_run(*_run(count, seed, size, algorithm, braid, ends, fields, jobs))
    if message:
        raise ValueError(message)


def _start(count, seed, size=None, algorithm=ALGORITHMS[0], braid=0, ends=ENDS[0], fields=None,
           jobs=None):
    """Start making a data set's lines: the run. Refused values raise here."""
    run = _core.start_lines(*_run(count, seed, size, algorithm, braid, ends, fields, jobs))
    if isinstance(run, str):
        raise ValueError(run)
    return run


def _chunks(count, seed, **options):
    """A generator of a data set's lines as bytes, a chunk of whole lines at a time, in seed
    order; refused values raise at the call."""
    return _take(_start(count, seed, **options), _core.next_lines)


def _take(run, taken):
    """Yield what taken(run) gives, a chunk after a chunk, until it gives nothing."""
    while True:
        chunk = taken(run)
        if not chunk:
            return
        yield chunk


def _values(run):
    for values in _take(run, _core.next_values):
        if isinstance(values, BaseException):
            raise values  # json.loads's, on a line it refused (a line of ours never is)
        yield from values


def dataset(count, seed, size=None, algorithm=ALGORITHMS[0], braid=0, ends=ENDS[0], fields=None,
            jobs=None):
    """Yield the lines of labirint-gen --count COUNT --seed SEED ... --jsonl
    as dicts, equal to json.loads of each, in seed order. fields are the
    keys of --fields, names (FIELDS) or their text, a line's default keys
    when None. They are made on jobs threads (every core when None), ahead
    of the reader and without the GIL, and made into dicts a chunk at a
    time; leaving the loop early stops them."""
    return _values(_start(count, seed, size, algorithm, braid, ends, fields, jobs))


BATCH_FORMAT = 2  # the format of a data set's lines, which a saved batch's configuration keeps


class Arrays(_Record):
    """count mazes of one size, as NumPy arrays; a sequence of Mazes.

    walls: bool, (count, height, width), True on "#"; start, finish: int32,
    (count, 2), (row, column); path: int32, (cells, 2), every maze's shortest
    path from its start to its finish, both included, one after another in
    seed order; offsets: int64, (count + 1,): maze i's path is
    path[offsets[i]:offsets[i + 1]]; seeds: uint64, (count,), each maze's
    seed, None when not known; config: the options the batch was made with
    (a dict json.dumps writes), those known ({} when none are).

    len(A) is count, A[i] a Maze, A[a:b] or A[mask] (a bool array of count)
    or A[indices] a batch of those mazes.
    """

    __slots__ = ("walls", "start", "finish", "path", "offsets", "seeds", "config")

    def __init__(self, walls, start, finish, path, offsets, seeds=None, config=None):
        super().__init__(walls, start, finish, path, offsets, seeds,
                         {} if config is None else config)

    def __len__(self):
        return len(self.walls)

    def path_of(self, i):
        """Maze i's path, (n, 2); i counts from the end when negative, as a sequence's index."""
        n = len(self)
        k = operator.index(i)
        if not -n <= k < n:
            raise IndexError(f"maze index out of range: {i}")
        k %= n
        return self.path[self.offsets[k] : self.offsets[k + 1]]

    def __getitem__(self, key):
        """Maze key when it is an index; else a batch of the mazes a slice, a bool mask or an
        array of indices chooses, in that order."""
        if isinstance(key, (int, np.integer)) and not isinstance(key, (bool, np.bool_)):
            k = operator.index(key)
            path = self.path_of(k).copy()
            k %= len(self)
            return Maze(_text_of(self.walls[k], self.start[k], self.finish[k]),
                        tuple(int(v) for v in self.start[k]),
                        tuple(int(v) for v in self.finish[k]), self.walls[k].copy(), path,
                        None if self.seeds is None else int(self.seeds[k]))
        chosen = np.arange(len(self))[key]
        if chosen.ndim != 1:
            raise IndexError("a batch is chosen by an index, a slice, a bool mask or indices")
        lengths = self.offsets[chosen + 1] - self.offsets[chosen]
        offsets = np.zeros(len(chosen) + 1, dtype=np.int64)
        np.cumsum(lengths, out=offsets[1:])
        path = (np.concatenate([self.path[self.offsets[k] : self.offsets[k + 1]] for k in chosen])
                if len(chosen) else np.zeros((0, 2), dtype=np.int32))
        # A run's options, of the seeds chosen: their first when they follow each other.
        config = dict(self.config, count=len(chosen))
        config.pop("seed", None)
        if (self.seeds is not None and len(chosen)
                and (np.diff(self.seeds[chosen].astype(np.int64)) == 1).all()):
            config["seed"] = str(int(self.seeds[chosen[0]]))
        return Arrays(self.walls[chosen], self.start[chosen], self.finish[chosen],
                      path.astype(np.int32).reshape(-1, 2), offsets,
                      None if self.seeds is None else self.seeds[chosen], config)

    def __iter__(self):
        for k in range(len(self)):
            yield self[k]

    def _path_cells(self):
        """Each path cell's maze, row and column, as three int arrays of the path's length."""
        lengths = np.diff(self.offsets)
        owner = np.repeat(np.arange(len(self)), lengths)
        return owner, self.path[:, 0], self.path[:, 1]

    def planes(self):
        """The mazes as bool planes, (count, 4, height, width): walls, start, finish and path
        (its every cell, both ends included), for a model that takes a grid in and gives the
        path out."""
        count, height, width = self.walls.shape
        planes = np.zeros((count, 4, height, width), dtype=np.bool_)
        planes[:, 0] = self.walls
        every = np.arange(count)
        planes[every, 1, self.start[:, 0], self.start[:, 1]] = True
        planes[every, 2, self.finish[:, 0], self.finish[:, 1]] = True
        owner, rows, columns = self._path_cells()
        planes[owner, 3, rows, columns] = True
        return planes

    def images(self, cell=1):
        """The mazes as uint8 RGB images, (count, height * cell, width * cell, 3), each cell a
        square of cell pixels in PALETTE's colours: walls, free cells, the path, and the start
        and the finish over it."""
        k = _integer(cell, "cell")
        if k < 1:
            raise ValueError(f"cell is a square's side in pixels, 1 or more, not {k}")
        count = len(self)
        shades = np.ones(self.walls.shape, dtype=np.uint8)  # free
        shades[self.walls] = 0
        owner, rows, columns = self._path_cells()
        shades[owner, rows, columns] = 4
        every = np.arange(count)
        shades[every, self.start[:, 0], self.start[:, 1]] = 2
        shades[every, self.finish[:, 0], self.finish[:, 1]] = 3
        colours = np.array([[int(PALETTE[name][i : i + 2], 16) for i in (1, 3, 5)]
                            for name in ("wall", "free", "start", "finish", "path")],
                           dtype=np.uint8)
        if k > 1:
            shades = shades.repeat(k, axis=1).repeat(k, axis=2)
        return colours[shades]

    def padded_paths(self, fill=-1):
        """(paths, mask): every maze's path, int32 (count, longest, 2), the cells after a
        path's end fill; and mask, bool (count, longest), True on a path's cells."""
        value = _integer(fill, "fill")
        lengths = np.diff(self.offsets)
        longest = int(lengths.max()) if len(lengths) else 0
        mask = np.arange(longest) < lengths[:, None]
        paths = np.full((len(self), longest, 2), value, dtype=np.int32)
        paths[mask] = self.path
        return paths, mask

    def tokens(self, form="rows"):
        """(ids, mask, VOCABULARY): each maze as a sequence of VOCABULARY's tokens, int32
        (count, longest) padded with "<pad>" (0), and mask, bool, True on a maze's tokens.
        form "rows": its rows' characters, each row ended by "<eol>", then "<path>", the
        path's cells and "<end>"; form "adjacency": "<size>" height width, "<adjlist>" and
        each link of two free cells beside each other (a "<->" b ";", row by row, the right
        link before the down one), "<origin>" the start, "<target>" the finish, "<path>" the
        path's cells and "<end>". A cell is two tokens, its row's number and its column's."""
        if form not in TOKEN_FORMS:
            raise ValueError(f"form must be one of {', '.join(TOKEN_FORMS)}, not {form!r}")
        made = [(_rows_tokens if form == "rows" else _adjacency_tokens)(
            self.walls[k], self.start[k], self.finish[k], self.path_of(k))
            for k in range(len(self))]
        longest = max((len(t) for t in made), default=0)
        ids = np.zeros((len(made), longest), dtype=np.int32)
        mask = np.zeros((len(made), longest), dtype=np.bool_)
        for k, t in enumerate(made):
            ids[k, : len(t)] = t
            mask[k, : len(t)] = True
        return ids, mask, VOCABULARY

    @classmethod
    def from_lines(cls, lines):
        """A batch of a data set's lines (read()'s sources: a path, a folder of shards, an
        iterable of lines or of Mazes), all of one size, in their order; its seeds when every
        line has one, its config from the lines' keys of configuration they agree on."""
        mazes, keys = [], None
        for line in (lines if not isinstance(lines, (str, os.PathLike)) else _lines_of(lines)):
            maze = line if isinstance(line, Maze) else _maze_of_line(line)
            mazes.append(maze)
            given = _config_of_line(line)
            keys = given if keys is None else {k: v for k, v in keys.items() if given.get(k) == v}
        if not mazes:
            raise ValueError("a batch holds at least one maze")
        shapes = {maze.walls.shape for maze in mazes}
        if len(shapes) != 1:
            raise ValueError(f"a batch's mazes are of one size, not {len(shapes)} sizes")
        paths = [maze.path for maze in mazes]
        offsets = np.zeros(len(mazes) + 1, dtype=np.int64)
        np.cumsum([len(p) for p in paths], out=offsets[1:])
        seeds = None
        if all(maze.seed is not None for maze in mazes):
            seeds = np.array([maze.seed for maze in mazes], dtype=np.uint64)
        config = dict(keys or {}, count=len(mazes))
        if seeds is not None:
            config.setdefault("seed", str(int(seeds[0])))
        return cls(np.stack([maze.walls for maze in mazes]),
                   np.array([maze.start for maze in mazes], dtype=np.int32),
                   np.array([maze.finish for maze in mazes], dtype=np.int32),
                   np.concatenate(paths).astype(np.int32).reshape(-1, 2), offsets, seeds, config)

    def save(self, path):
        """Write the batch to path as NumPy's .npz (its arrays, and its config as JSON)."""
        arrays = {name: getattr(self, name) for name in ("walls", "start", "finish", "path",
                                                          "offsets")}
        if self.seeds is not None:
            arrays["seeds"] = self.seeds
        config = dict(self.config)
        config.setdefault("format", BATCH_FORMAT)
        config.setdefault("version", __version__)
        arrays["config"] = np.array(json.dumps(config))
        with open(path, "wb") as f:
            np.savez(f, **arrays)


# The tokens of Arrays.tokens, by id: the marks, a maze's characters, then the numbers of rows
# and columns (0 to 255). Fixed: ids keep their meaning from version to version.
VOCABULARY = ("<pad>", "<eol>", "<size>", "<adjlist>", "<->", ";", "<origin>", "<target>",
              "<path>", "<end>", "#", " ", ">", "<") + tuple(str(n) for n in range(256))
TOKEN_FORMS = ("rows", "adjacency")
_ID = {token: k for k, token in enumerate(VOCABULARY)}
_NUMBER = _ID["0"]  # the id of the number 0; n's is _NUMBER + n
_CHARACTER = np.array([_ID[" "], _ID["#"]], dtype=np.int32)  # by wall


def _cells(cells):
    """The tokens of cells (n, 2): each its row's number and its column's."""
    return (np.asarray(cells, dtype=np.int32).reshape(-1) + _NUMBER).tolist()


def _rows_tokens(walls, start, finish, path):
    """A maze's tokens in the form "rows"."""
    height, width = walls.shape
    grid = np.full((height, width + 1), _ID["<eol>"], dtype=np.int32)
    grid[:, :width] = _CHARACTER[walls.astype(np.intp)]
    grid[start[0], start[1]] = _ID[">"]
    grid[finish[0], finish[1]] = _ID["<"]
    return grid.reshape(-1).tolist() + [_ID["<path>"]] + _cells(path) + [_ID["<end>"]]


def _adjacency_tokens(walls, start, finish, path):
    """A maze's tokens in the form "adjacency"."""
    height, width = walls.shape
    free = ~walls
    right = free[:, :-1] & free[:, 1:]
    down = free[:-1, :] & free[1:, :]
    ry, rx = np.nonzero(right)
    dy, dx = np.nonzero(down)
    # Each link as its six tokens, ordered by its first cell, the right link before the down.
    links = np.empty((len(ry) + len(dy), 6), dtype=np.int32)
    links[:, 2], links[:, 5] = _ID["<->"], _ID[";"]
    links[:, 0] = np.concatenate([ry, dy]) + _NUMBER
    links[:, 1] = np.concatenate([rx, dx]) + _NUMBER
    links[:, 3] = np.concatenate([ry, dy + 1]) + _NUMBER
    links[:, 4] = np.concatenate([rx + 1, dx]) + _NUMBER
    order = np.argsort(np.concatenate([(ry * width + rx) * 2, (dy * width + dx) * 2 + 1]),
                       kind="stable")
    links = links[order].reshape(-1).tolist()
    return ([_ID["<size>"], _NUMBER + height, _NUMBER + width, _ID["<adjlist>"]] + links
            + [_ID["<origin>"]] + _cells(start) + [_ID["<target>"]] + _cells(finish)
            + [_ID["<path>"]] + _cells(path) + [_ID["<end>"]])


def from_tokens(tokens, form="rows"):
    """The Maze of one maze's tokens (ids, or VOCABULARY's tokens themselves), as
    Arrays.tokens gives them in form: its walls, ends and path ("<pad>" is skipped). Tokens
    that are no maze of that form raise ValueError."""
    if form not in TOKEN_FORMS:
        raise ValueError(f"form must be one of {', '.join(TOKEN_FORMS)}, not {form!r}")
    words = []
    for token in (tokens.tolist() if hasattr(tokens, "tolist") else tokens):
        word = token if isinstance(token, str) else (
            VOCABULARY[token] if 0 <= token < len(VOCABULARY) else None)
        if word is None or word not in _ID:
            raise ValueError(f"not a token of VOCABULARY: {token!r}")
        if word != "<pad>":
            words.append(word)
    try:
        return (_rows_maze if form == "rows" else _adjacency_maze)(words)
    except (IndexError, ValueError, KeyError) as e:
        raise ValueError(f"these tokens are no maze of the form {form!r} ({e})") from None


def _numbers(words):
    """The numbers of number tokens, as ints; ValueError on another token."""
    if not all(word.isdigit() for word in words):
        raise ValueError("a cell is two numbers")
    return [int(word) for word in words]


def _path_of(words):
    """The path's cells of the words after "<path>", up to "<end>", as int32 (n, 2)."""
    end = words.index("<end>")
    if end != len(words) - 1 or (end % 2) != 0:
        raise ValueError("the path ends with <end>, the last token")
    return np.array(_numbers(words[:end]), dtype=np.int32).reshape(-1, 2)


def _rows_maze(words):
    """A Maze from tokens of the form "rows"."""
    mark = words.index("<path>")
    rows = "".join(words[:mark]).split("<eol>")
    if rows[-1] != "" or len(rows) < 2:
        raise ValueError("each row ends with <eol>")
    rows = rows[:-1]
    if len({len(row) for row in rows}) != 1 or any(set(row) - set("# ><") for row in rows):
        raise ValueError("rows of one width, of maze characters")
    walls = np.array([[c == "#" for c in row] for row in rows], dtype=np.bool_)
    text = "".join(row + "\n" for row in rows)
    return Maze(text, _find(rows, ">"), _find(rows, "<"), walls, _path_of(words[mark + 1 :]))


def _adjacency_maze(words):
    """A Maze from tokens of the form "adjacency"."""
    if words[0] != "<size>" or words[3] != "<adjlist>":
        raise ValueError("it starts with <size> height width <adjlist>")
    height, width = _numbers(words[1:3])
    origin = words.index("<origin>")
    links = words[4:origin]
    if len(links) % 6 or any(links[k + 2] != "<->" or links[k + 5] != ";"
                             for k in range(0, len(links), 6)):
        raise ValueError("each link is a <-> b ;")
    walls = np.ones((height, width), dtype=np.bool_)
    for k in range(0, len(links), 6):
        y, x = _numbers(links[k : k + 2])
        b, a = _numbers(links[k + 3 : k + 5])
        walls[y, x] = walls[b, a] = False
    if words[origin + 3] != "<target>" or words[origin + 6] != "<path>":
        raise ValueError("<origin> a <target> b <path> follow the links")
    start = tuple(_numbers(words[origin + 1 : origin + 3]))
    finish = tuple(_numbers(words[origin + 4 : origin + 6]))
    walls[start] = walls[finish] = False
    return Maze(_text_of(walls, start, finish), start, finish, walls,
                _path_of(words[origin + 7 :]))


_CONFIG_KEYS = ("format", "version", "algorithm", "size", "braid", "ends")


def _config_of_line(line):
    """The keys of configuration a data set's line holds (none of a Maze's)."""
    if isinstance(line, (str, bytes, bytearray, memoryview)):
        line = json.loads(bytes(line) if not isinstance(line, str) else line)
    if not isinstance(line, dict):
        return {}
    return {key: line[key] for key in _CONFIG_KEYS if key in line}


def load(path):
    """The batch Arrays.save wrote to path. A file of another format raises ValueError; one
    another version wrote is read with a warning (its mazes may not be this version's)."""
    with np.load(path, allow_pickle=False) as saved:
        if "config" not in saved.files or "walls" not in saved.files:
            raise ValueError(f"{os.fspath(path)} is not a batch of mazes that Arrays.save wrote")
        config = json.loads(str(saved["config"]))
        if config.get("format") != BATCH_FORMAT:
            raise ValueError(f"{os.fspath(path)} is of format {config.get('format')!r}; this "
                             f"version reads format {BATCH_FORMAT}")
        if config.get("version") != __version__:
            warnings.warn(f"{os.fspath(path)} was written by labirint {config.get('version')}, "
                          f"this is {__version__}: the same seeds may make other mazes here",
                          stacklevel=2)
        seeds = saved["seeds"] if "seeds" in saved.files else None
        return Arrays(saved["walls"], saved["start"], saved["finish"], saved["path"],
                      saved["offsets"], seeds, config)


def arrays(count, seed, size=None, algorithm=ALGORITHMS[0], braid=0, ends=ENDS[0], jobs=None):
    """Make count mazes from seed on, each as generate() makes it, into
    Arrays, on jobs threads (every core when None) without the GIL."""
    made = _core.arrays(_given(seed, size, algorithm, braid, ends), _number(count, "count"),
                        _jobs(jobs))
    if isinstance(made, str):
        raise ValueError(made)
    if isinstance(made, BaseException):
        raise made  # Ctrl-C, or what else a signal handler raised, while they were made
    first = _integer(seed, "seed")
    seeds = np.arange(_integer(count, "count"), dtype=np.uint64) + np.uint64(first)
    height, width = made[0].shape[1:]
    config = {"format": BATCH_FORMAT, "version": __version__, "count": len(seeds),
              "seed": str(first), "algorithm": algorithm, "size": [width, height],
              "braid": _integer(braid, "braid"), "ends": ends}
    return Arrays(*made, seeds, config)


def _in_test(text, test):
    """Whether the maze of this text goes to the test set: the first 8 bytes of the SHA-256 of
    its text (UTF-8, as labirint-gen prints it), big-endian, below test * 2**64."""
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return int.from_bytes(digest[:8], "big") < int(test * 2**64)


def split(mazes, test=0.2):
    """(train, test): the mazes parted by a hash of their text, so that a maze is in one part
    whatever its seed or shard; a maze goes to test when int(sha256(text)[:16 hex digits], 16)
    < test * 2**64. Arrays give two Arrays; other mazes (read()'s, Mazes) two lists."""
    if isinstance(test, bool) or not isinstance(test, (int, float)) or not 0 <= test <= 1:
        raise ValueError(f"test is a fraction from 0 to 1, not {test!r}")
    if isinstance(mazes, Arrays):
        mask = np.array([_in_test(maze.text, test) for maze in mazes], dtype=np.bool_)
        return mazes[~mask], mazes[mask]
    train, tested = [], []
    for maze in mazes:
        (tested if _in_test(maze.text, test) else train).append(maze)
    return train, tested
