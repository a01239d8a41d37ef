"""The module's types: its stubs agree with what it defines (mypy's stubtest), and mypy --strict
passes on the README's Python examples and refuses a wrong call."""

import os
import re
import subprocess
import sys

import pytest

README = os.path.join(os.path.dirname(__file__), "..", "..", "README.md")


def mypy(tmp_path, *args):
    """Run mypy (Debian's, the interpreter's module) in tmp_path: (status, what it printed)."""
    done = subprocess.run(
        [sys.executable, "-m", "mypy", "--cache-dir", str(tmp_path / "cache"), *args],
        cwd=tmp_path, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, check=False)
    return done.returncode, done.stdout


def examples():
    """The README's Python examples, a script a block: the lines after >>> and ..."""
    with open(README, encoding="utf-8") as f:
        text = f.read()
    blocks = re.findall(r"```pycon\n(.*?)```", text, re.S)
    assert blocks, "the README shows no Python example"
    return ["\n".join(line[4:] for line in block.splitlines() if line[:4] in (">>> ", "... "))
            + "\n" for block in blocks]


def test_the_stubs_are_the_modules():
    done = subprocess.run([sys.executable, "-m", "mypy.stubtest", "labirint"],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                          check=False)
    assert done.returncode == 0, done.stdout


def test_mypy_strict_passes_on_the_readmes_examples(tmp_path):
    # The blocks run as one session, as the doctests run them; those on a Dask cluster apart,
    # as distributed itself has no types (its calls are let be untyped there).
    blocks = examples()
    for name, code, more in [
        ("examples.py", "".join(b for b in blocks if "distributed" not in b), []),
        ("on_dask.py", "".join(b for b in blocks if "distributed" in b), ["--allow-untyped-calls"]),
    ]:
        (tmp_path / name).write_text(code, encoding="utf-8")
        status, said = mypy(tmp_path, "--strict", *more, name)
        assert status == 0, f"{code}\n{said}"


@pytest.mark.parametrize(
    "code, error",
    [
        ('labirint.generate("7")', "generate"),
        ("labirint.solve(17)", "solve"),
        ("labirint.generate(1).text = 'x'", "text"),
        ("x: int = labirint.stats('')", "Dict"),
    ],
)
def test_mypy_refuses_a_wrong_call(tmp_path, code, error):
    (tmp_path / "wrong.py").write_text(f"import labirint\n{code}\n", encoding="utf-8")
    status, said = mypy(tmp_path, "--strict", "wrong.py")
    assert status == 1 and error.lower() in said.lower(), said
