# The types of the labirint module's public calls, for type checkers (mypy --strict).
from collections.abc import Iterable, Iterator
from typing import Any, SupportsIndex

import numpy as np
import numpy.typing as npt

__all__ = ["ALGORITHMS", "ENDS", "FIELDS", "SEARCHES", "DEFAULT_SIZE", "Maze", "Arrays",
           "Checked", "generate", "solve", "check", "replay", "stats", "dataset", "arrays",
           "random_seed"]

__version__: str
ALGORITHMS: tuple[str, ...]
ENDS: tuple[str, ...]
FIELDS: tuple[str, ...]
SEARCHES: tuple[str, ...]
DEFAULT_SIZE: tuple[int, int]
ROUTE_LIMIT: int

_Text = str | bytes | bytearray | memoryview
_Size = tuple[SupportsIndex, SupportsIndex] | list[SupportsIndex]

class Maze:
    def __init__(self, text: str, start: tuple[int, int], finish: tuple[int, int],
                 walls: npt.NDArray[np.bool_], path: npt.NDArray[np.int32]) -> None: ...
    @property
    def text(self) -> str: ...
    @property
    def start(self) -> tuple[int, int]: ...
    @property
    def finish(self) -> tuple[int, int]: ...
    @property
    def walls(self) -> npt.NDArray[np.bool_]: ...
    @property
    def path(self) -> npt.NDArray[np.int32]: ...
    @property
    def rows(self) -> list[str]: ...
    def __eq__(self, other: object) -> bool: ...
    def __hash__(self) -> int: ...

class Checked:
    def __init__(self, status: int, verdict: str, text: str) -> None: ...
    status: int
    verdict: str
    text: str

class Arrays:
    def __init__(self, walls: npt.NDArray[np.bool_], start: npt.NDArray[np.int32],
                 finish: npt.NDArray[np.int32], path: npt.NDArray[np.int32],
                 offsets: npt.NDArray[np.int64]) -> None: ...
    walls: npt.NDArray[np.bool_]
    start: npt.NDArray[np.int32]
    finish: npt.NDArray[np.int32]
    path: npt.NDArray[np.int32]
    offsets: npt.NDArray[np.int64]
    def __len__(self) -> int: ...
    def path_of(self, i: SupportsIndex) -> npt.NDArray[np.int32]: ...

def random_seed() -> int: ...
def generate(seed: SupportsIndex, size: _Size | None = None, algorithm: str = ...,
             braid: SupportsIndex = 0, ends: str = ...) -> Maze: ...
def solve(text: _Text) -> tuple[int, str]: ...
def check(text: _Text, route: _Text) -> Checked: ...
def replay(text: _Text, search: str = ..., pass_: SupportsIndex | None = None) -> str: ...
def stats(text: _Text) -> dict[str, Any]: ...
def dataset(count: SupportsIndex, seed: SupportsIndex, size: _Size | None = None,
            algorithm: str = ..., braid: SupportsIndex = 0, ends: str = ...,
            fields: str | Iterable[str] | None = None,
            jobs: SupportsIndex | None = None) -> Iterator[dict[str, Any]]: ...
def arrays(count: SupportsIndex, seed: SupportsIndex, size: _Size | None = None,
           algorithm: str = ..., braid: SupportsIndex = 0, ends: str = ...,
           jobs: SupportsIndex | None = None) -> Arrays: ...
