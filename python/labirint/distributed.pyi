# The types of labirint.distributed's public calls, for type checkers (mypy --strict).
from typing import Any, SupportsIndex

__all__ = ["MANIFEST", "shard_name", "write_shard", "write_dataset"]

SEEDS: int
MANIFEST: str

def shard_name(index: int, shards: int) -> str: ...
def write_shard(folder: str, name: str, count: int, seed: int, options: dict[str, Any]) -> str: ...
def write_dataset(client: Any, folder: str, count: SupportsIndex, seed: SupportsIndex,
                  shards: SupportsIndex, overwrite: bool = False, **options: Any) -> list[str]: ...
