"""A data set written on a Dask cluster (distributed), a shard a task.

write_dataset cuts the seeds into consecutive ranges; each worker writes
its range's lines, exactly as labirint-gen --count makes them, into a part
file of its own and renames it over the shard's name when it is whole, so a
task that is retried or run twice leaves the same bytes and a reader never
sees half a shard. The shards, in order, are one labirint-gen run byte for
byte. Once every shard is whole, manifest.json is written (through a part
file of its own, renamed), last: a folder with it holds the whole run it
names. The folder must be the same path on every worker (a shared file
system), and the labirint module installed on each.
"""

import hashlib
import json
import os
import re
import uuid

import labirint

__all__ = ["MANIFEST", "shard_name", "write_shard", "write_dataset"]

SEEDS = 2**64  # seeds run from 0 to SEEDS - 1
MANIFEST = "manifest.json"  # the run's description, written when all its shards are
FORMAT = "labirint-dataset"  # the manifest's "format"
SHARD = re.compile(r"shard-[0-9]+\.jsonl")  # the name of a shard, of this run or another
PART = re.compile(r"\..*\.part")  # a part file, of a shard or of the manifest


def shard_name(index, shards):
    """The file name of shard index of shards."""
    return f"shard-{index:0{max(5, len(str(shards - 1)))}d}.jsonl"


def _keep_folder(folder):
    """Make the folder's names (a rename, a removal) last on the disk."""
    folder_fd = os.open(folder, os.O_RDONLY)
    try:
        os.fsync(folder_fd)
    finally:
        os.close(folder_fd)


def _remove_parts(folder, name):
    """Remove the part files of name left in folder (by a worker killed while writing it)."""
    for entry in os.listdir(folder):
        if entry.startswith(f".{name}.") and entry.endswith(".part"):
            try:
                os.remove(os.path.join(folder, entry))
            except FileNotFoundError:
                pass  # another attempt at it removed it first


def _write(folder, name, count, seed, options):
    """Write count lines from seed on into folder/name, through a part file renamed when
    whole: (the shard's path, its lines, the SHA-256 of its bytes in hex)."""
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name)
    part = os.path.join(folder, f".{name}.{uuid.uuid4().hex}.part")
    digest = hashlib.sha256()
    lines = 0
    try:
        with open(part, "wb") as out:
            for chunk in labirint._chunks(count, seed, **options):
                out.write(chunk)
                digest.update(chunk)
                lines += chunk.count(b"\n")
            out.flush()
            os.fsync(out.fileno())
        try:
            os.replace(part, path)
        except FileNotFoundError:
            if not os.path.exists(path):
                raise
            # Another attempt at the same shard put its equal bytes there first.
        # The rename itself kept by the folder, so that a shard seen once stays.
        _keep_folder(folder)
    finally:
        if os.path.exists(part):
            os.remove(part)
    _remove_parts(folder, name)
    return path, lines, digest.hexdigest()


def write_shard(folder, name, count, seed, options):
    """Write count lines from seed on into folder/name, through a part file
    renamed when whole; returns the shard's path."""
    return _write(folder, name, count, seed, options)[0]


def _run_of(count, seed, shards, options):
    """The run as its manifest names it: what makes its bytes (not jobs, which does not)."""
    size = options.get("size")
    fields = options.get("fields")
    if fields is not None and not isinstance(fields, str):
        fields = ",".join(fields)
    return {
        "options": {
            "size": [int(side) for side in (labirint.DEFAULT_SIZE if size is None else size)],
            "algorithm": options.get("algorithm", labirint.ALGORITHMS[0]),
            "braid": int(options.get("braid", 0)),
            "ends": options.get("ends", labirint.ENDS[0]),
            "fields": fields,
        },
        "count": count,
        "seeds": [seed, seed + count - 1],
        "shards": shards,
    }


def _read_manifest(folder):
    """The folder's manifest as a dict, or None when it has none that reads."""
    try:
        with open(os.path.join(folder, MANIFEST), "rb") as f:
            manifest = json.load(f)
    except (OSError, ValueError):
        return None
    return manifest if isinstance(manifest, dict) else None


def _same_run(manifest, run):
    """Whether the manifest names this run."""
    if manifest is None or manifest.get("format") != FORMAT:
        return False
    return all(manifest.get(key) == run[key] for key in ("options", "count", "seeds")) and (
        isinstance(manifest.get("shards"), list) and len(manifest["shards"]) == run["shards"])


def _clear(folder, names):
    """Remove the named files of folder, the manifest first, so that the folder is never
    taken as whole meanwhile."""
    for name in sorted(names, key=lambda n: n != MANIFEST):
        try:
            os.remove(os.path.join(folder, name))
        except FileNotFoundError:
            pass
    _keep_folder(folder)


def _prepare(folder, run, overwrite):
    """Make the folder ready for the run: another run's shards (any without this run's
    manifest) refused, or removed with overwrite; this run's own kept, to be written again;
    the manifest and every part file removed."""
    if not os.path.isdir(folder):
        return
    entries = os.listdir(folder)
    shards = [name for name in entries if SHARD.fullmatch(name)]
    mine = _same_run(_read_manifest(folder), run)
    if shards and not mine and not overwrite:
        raise FileExistsError(
            f"{folder} holds shards of another run ({len(shards)} files such as {sorted(shards)[0]}): "
            "pass overwrite=True to remove them, or write into another folder")
    gone = [name for name in entries if name == MANIFEST or PART.fullmatch(name)]
    if not mine:
        gone += shards
    _clear(folder, gone)


def _write_manifest(folder, run, written):
    """Write the run's manifest, through a part file renamed: last, so that it says the folder
    is whole."""
    manifest = {
        "format": FORMAT,
        "version": labirint.__version__,
        **run,
        "shards": [
            {"name": os.path.basename(path), "lines": lines, "sha256": digest}
            for path, lines, digest in written
        ],
    }
    part = os.path.join(folder, f".{MANIFEST}.{uuid.uuid4().hex}.part")
    try:
        with open(part, "w", encoding="utf-8") as out:
            json.dump(manifest, out, indent=2)
            out.write("\n")
            out.flush()
            os.fsync(out.fileno())
        os.replace(part, os.path.join(folder, MANIFEST))
        _keep_folder(folder)
    finally:
        if os.path.exists(part):
            os.remove(part)


def write_dataset(client, folder, count, seed, shards, overwrite=False, **options):
    """Write labirint-gen --count COUNT --seed SEED ...'s lines as shards
    files of consecutive seeds into folder, each by a task on client's
    cluster (a distributed.Client, of a LocalCluster or of a scheduler's
    address), then folder/manifest.json: the run's options, count, seeds,
    and each shard's name, lines and SHA-256. options are labirint.dataset's:
    size, algorithm, braid, ends, fields, jobs (threads a task, every core of
    its worker when None). A folder holding shards of another run (or shards
    without a manifest, of a run that did not end) is refused with
    FileExistsError, unless overwrite is true: they are removed first. The
    same run's shards are written again over themselves. Returns the shards'
    paths in seed order; their concatenation is that run's output."""
    # Refused values are refused here, before any task runs.
    count = labirint._integer(count, "count")
    seed = labirint._integer(seed, "seed")
    shards = labirint._integer(shards, "shards")
    labirint._refuse(count, seed, **options)
    if not 1 <= shards <= count:
        raise ValueError(f"shards must be from 1 to the count, {count}: {shards}")
    run = _run_of(count, seed, shards, options)
    _prepare(folder, run, overwrite)
    tasks = []
    first = 0
    for index in range(shards):
        n = count // shards + (index < count % shards)
        name = shard_name(index, shards)
        tasks.append(client.submit(_write, folder, name, n, seed + first, options, pure=False))
        first += n
    written = client.gather(tasks)
    _clear(folder, [name for name in os.listdir(folder) if PART.fullmatch(name)])
    _write_manifest(folder, run, written)
    return [path for path, _, _ in written]
