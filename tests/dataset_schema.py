#!/usr/bin/python3
"""Checks the JSON Schema of a data set's line against the lines labirint-gen writes.

usage: dataset_schema.py GEN SCHEMA

The schema is a valid JSON Schema (draft 2020-12) whose keys are the line's
table's, in its order, only format and seed required, and whose searches are
the rows of the searches' table that a data set measures. Every line
validates: of every algorithm, kind of ends and braid, the smallest and the largest size, with the default keys,
each key alone and all of them. Lines that break it are refused: a seed that
is a number, not 1 to 20 digits, above 2^64 - 1 or with a leading zero, an
algorithm or ends of no table, a pair that is not two integers, a key it
does not know, no seed, another format. Needs Debian's python3-jsonschema
(run by /usr/bin/python3); without it, exits 77 (skipped), except under CI.
Exits 1 when a check fails.
"""
import copy
import json
import os
import subprocess
import sys

from checks import check, failures
from lists import ALGORITHMS, DATA_SET_SEARCHES, ENDS, FIELDS

try:
    import jsonschema
except ImportError:
    print("SKIPPED: no jsonschema for this Python (Debian: apt install python3-jsonschema)")
    sys.exit(1 if os.environ.get("CI") == "true" else 77)


def lines(gen, *args):
    """The lines of a run of gen, parsed."""
    out = subprocess.run([gen, *args, "--jsonl", "-"], stdout=subprocess.PIPE, check=True).stdout
    return [json.loads(line) for line in out.decode().splitlines()]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    gen, path = sys.argv[1:]
    schema = json.load(open(path, encoding="utf-8"))
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    check("the keys are the table's, in its order", list(schema["properties"]) == FIELDS,
          list(schema["properties"]))
    check("only format and seed are required", schema["required"] == ["format", "seed"])
    check("the algorithms and the kinds of ends are the tables'",
          schema["properties"]["algorithm"].get("enum") == ALGORITHMS and
          schema["properties"]["ends"].get("enum") == ENDS)
    searches = schema["$defs"]["figures"]["properties"]["searches"]
    check("the searches are the table's that a data set measures",
          list(searches["properties"]) == DATA_SET_SEARCHES and
          searches["required"] == DATA_SET_SEARCHES and len(DATA_SET_SEARCHES) >= 4)

    made = []
    for n, algorithm in enumerate(ALGORITHMS):
        for ends in ENDS:
            made += lines(gen, "--count", "3", "--seed", str(18446744073709551613 - n),
                          "--algorithm", algorithm, "--ends", ends, "--size", "5x5")
            made += lines(gen, "--count", "2", "--seed", str(n), "--algorithm", algorithm,
                          "--ends", ends, "--braid", str(50 * (n % 3)), "--size", f"{9 + n}x{8 + n}")
    made += lines(gen, "--count", "2", "--seed", "1", "--size", "128x128")
    for fields in [[f] for f in FIELDS] + [FIELDS]:
        made += lines(gen, "--count", "2", "--seed", "3", "--braid", "30", "--fields",
                      ",".join(fields))
    bad = [(line["seed"], error.message) for line in made for error in validator.iter_errors(line)]
    check(f"{len(made)} lines of every algorithm, kind of ends and key validate", not bad, bad[:5])
    check("the lines hold every key", {key for line in made for key in line} == set(FIELDS))

    line = lines(gen, "--count", "1", "--seed", "12", "--fields", ",".join(FIELDS))[0]
    broken = [
        ("a seed that is a number", "seed", 12),
        ("an empty seed", "seed", ""),
        ("a seed of 21 digits", "seed", "1" * 21),
        ("a seed with a sign", "seed", "-1"),
        ("a seed above 2^64 - 1", "seed", "18446744073709551616"),
        ("a seed of 20 nines", "seed", "9" * 20),
        ("a seed with a leading zero", "seed", "012"),
        ("an algorithm of no table", "algorithm", "labyrinth"),
        ("ends of no table", "ends", "middle"),
        ("format 1", "format", 1),
        ("a start of three numbers", "start", [1, 2, 3]),
        ("a start of strings", "start", ["1", "2"]),
        ("a path pair of one number", "path", [[1, 1], [1]]),
        ("a size of one number", "size", [9]),
        ("a braid above 100", "braid", 101),
        ("a row with another byte", "maze", ["#####", "#>.<#", "#####", "#####", "#####"]),
        ("a figure that is a string", "figures", {**line["figures"], "nodes": "3"}),
        ("a key it does not know", "route", []),
    ]
    for what, key, value in broken:
        wrong = copy.deepcopy(line)
        wrong[key] = value
        check(f"refused: {what}", not validator.is_valid(wrong))
    for key in ("seed", "format"):
        wrong = copy.deepcopy(line)
        del wrong[key]
        check(f"refused: no {key}", not validator.is_valid(wrong))
    wrong = copy.deepcopy(line)
    wrong["figures"]["searches"]["bfs"]["gave_up"] = False
    check("refused: a search with a figure of another's", not validator.is_valid(wrong))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
