"""labirint: the maze toolkit's core, the same C++ as its programs.

Every answer is the programs' own, byte for byte: generate() makes the maze
labirint-gen prints, solve() gives labirint's status and route file, stats()
the figures of labirint-view --stats --json, dataset() the lines of
labirint-gen --count as dicts, arrays() many mazes at once as NumPy arrays.
A value the programs refuse raises ValueError with their message.
"""

import json
import operator
import secrets

from . import _core

__all__ = ["ALGORITHMS", "ENDS", "FIELDS", "SEARCHES", "DEFAULT_SIZE", "Maze", "Arrays",
           "Checked", "generate", "solve", "check", "replay", "stats", "dataset", "arrays",
           "random_seed"]

__version__ = _core.version

ALGORITHMS = _core.algorithms  # the names --algorithm takes, the default first
ENDS = _core.ends  # the names --ends takes, the default first
FIELDS = _core.fields  # the keys of a data set's line, in a line's order
DEFAULT_SIZE = _core.default_size  # (width, height) when no size is given
SEARCHES = _core.searches  # the names replay's search takes, the default first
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
    path from the start to the finish, both included.
    """

    __slots__ = ("text", "start", "finish", "walls", "path")

    def __init__(self, text, start, finish, walls, path):
        # A maze does not change: its arrays are read-only, as its text is.
        walls.setflags(write=False)
        path.setflags(write=False)
        super().__init__(text, tuple(start), tuple(finish), walls, path)

    def __setattr__(self, name, value):
        raise AttributeError(f"a Maze does not change: {name} cannot be set")

    def __delattr__(self, name):
        raise AttributeError(f"a Maze does not change: {name} cannot be deleted")

    def __eq__(self, other):
        return self.text == other.text if isinstance(other, Maze) else NotImplemented

    def __hash__(self):
        return hash(self.text)

    @property
    def rows(self):
        """The maze's rows, without their line ends."""
        return self.text.splitlines()

    def __repr__(self):
        height, width = self.walls.shape
        return f"<labirint.Maze {width}x{height} start={self.start} finish={self.finish}>"


def random_seed():
    """A seed drawn at random from the system's source (secrets), 0 to 2**64 - 1, to pass
    where a call takes one: labirint-gen draws one when none is given, the calls here ask."""
    return secrets.randbits(64)


def generate(seed, size=None, algorithm=ALGORITHMS[0], braid=0, ends=ENDS[0]):
    """Make the maze of labirint-gen --seed SEED --size WxH --algorithm A
    --braid B --ends E; size is (width, height), DEFAULT_SIZE when None.
    Seeds are ints from 0 to 2**64 - 1. Returns a Maze."""
    made = _core.generate(_given(seed, size, algorithm, braid, ends))
    if isinstance(made, str):
        raise ValueError(made)
    return Maze(*made)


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


class Arrays(_Record):
    """count mazes of one size, from consecutive seeds, as NumPy arrays.

    walls: bool, (count, height, width), True on "#"; start, finish: int32,
    (count, 2), (row, column); path: int32, (cells, 2), every maze's shortest
    path from its start to its finish, both included, one after another in
    seed order; offsets: int64, (count + 1,): maze i's path is
    path[offsets[i]:offsets[i + 1]].
    """

    __slots__ = ("walls", "start", "finish", "path", "offsets")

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


def arrays(count, seed, size=None, algorithm=ALGORITHMS[0], braid=0, ends=ENDS[0], jobs=None):
    """Make count mazes from seed on, each as generate() makes it, into
    Arrays, on jobs threads (every core when None) without the GIL."""
    made = _core.arrays(_given(seed, size, algorithm, braid, ends), _number(count, "count"),
                        _jobs(jobs))
    if isinstance(made, str):
        raise ValueError(made)
    if isinstance(made, BaseException):
        raise made  # Ctrl-C, or what else a signal handler raised, while they were made
    return Arrays(*made)
