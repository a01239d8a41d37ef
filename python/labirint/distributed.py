"""A data set written on a Dask cluster (distributed), a shard a task.

write_dataset cuts the seeds into consecutive ranges; each worker writes
its range's lines, exactly as labirint-gen --count makes them, into a part
file of its own and renames it over the shard's name when it is whole, so a
task that is retried or run twice leaves the same bytes and a reader never
sees half a shard. The shards, in order, are one labirint-gen run byte for
byte. The folder must be the same path on every worker (a shared file
system), and the labirint module installed on each.
"""

import os
import uuid

import labirint

SEEDS = 2**64  # seeds run from 0 to SEEDS - 1


def shard_name(index, shards):
    """The file name of shard index of shards."""
    return f"shard-{index:0{max(5, len(str(shards - 1)))}d}.jsonl"


def write_shard(folder, name, count, seed, options):
    """Write count lines from seed on into folder/name, through a part file
    renamed when whole; returns the shard's path."""
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name)
    part = os.path.join(folder, f".{name}.{uuid.uuid4().hex}.part")
    try:
        with open(part, "wb") as out:
            for chunk in labirint._chunks(count, seed, **options):
                out.write(chunk)
            out.flush()
            os.fsync(out.fileno())
        os.replace(part, path)
        # The rename itself kept by the folder, so that a shard seen once stays.
        folder_fd = os.open(folder, os.O_RDONLY)
        try:
            os.fsync(folder_fd)
        finally:
            os.close(folder_fd)
    finally:
        if os.path.exists(part):
            os.remove(part)
    return path


def write_dataset(client, folder, count, seed, shards, **options):
    """Write labirint-gen --count COUNT --seed SEED ...'s lines as shards
    files of consecutive seeds into folder, each by a task on client's
    cluster (a distributed.Client, of a LocalCluster or of a scheduler's
    address). options are labirint.dataset's: size, algorithm, braid, ends,
    fields, jobs (threads a task, every core of its worker when None). Returns the
    shards' paths in seed order; their concatenation is that run's output."""
    # Refused values are refused here, before any task runs.
    labirint._refuse(count, seed, **options)
    if not 1 <= shards <= count:
        raise ValueError(f"shards must be from 1 to the count, {count}: {shards}")
    tasks = []
    first = 0
    for index in range(shards):
        n = count // shards + (index < count % shards)
        name = shard_name(index, shards)
        tasks.append(
            client.submit(
                write_shard, folder, name, n, (seed + first) % SEEDS, options, pure=False
            )
        )
        first += n
    return client.gather(tasks)
