"""The npm package as the tools of its ecosystem take it: tsc --strict --noEmit passes on the
README's node examples (its types, .d.ts) and refuses wrong calls; esbuild's default build of a
script that imports it (the package's browser entry, the module inside) has no node: import and
runs in headless Chromium from a file, answering as labirint-gen does.

usage: test_package_tools.py FOLDER README.md LABIRINT-GEN
FOLDER is where npm installed the package. tsc and esbuild come from npm (tools/install-deps.sh
installs them); exits 77 (skipped) when one, or the browser, is missing, unless CI is set.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_page import Browser, Page, find_browser  # noqa: E402

TSC = ["--strict", "--noEmit", "--allowJs", "--checkJs", "--module", "nodenext",
       "--moduleResolution", "nodenext", "--target", "es2022", "--lib", "es2022,dom"]

# Calls tsc must refuse, each a file of its own.
WRONG = {
    "no_seed.mts": 'import { generate } from "labirint";\ngenerate({ algorithm: "prim" });\n',
    "unknown_key.cjs": 'const lab = require("labirint");\nlab.generate({ seed: 1, sise: [9, 9] });\n',
    "options_as_text.mts": 'import { replay } from "labirint";\nreplay("#", "bfs");\n',
    "a_number_maze.mts": 'import labirint from "labirint";\nlabirint.solve(17);\n',
}


def run(argv, cwd):
    done = subprocess.run(argv, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True, check=False)
    return done.returncode, done.stdout


def check_types(tsc, folder, readme):
    """tsc on the README's examples, then on each wrong call."""
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    examples = re.findall(r"```js\n// ([\w-]+\.[cm]?js)\n(.*?)```", text, re.S)
    assert examples, "the README shows no node example"
    work = tempfile.mkdtemp(dir=folder)  # beside node_modules, which has the package
    try:
        names = []
        for name, code in examples:
            with open(os.path.join(work, name), "w", encoding="utf-8") as f:
                f.write(code)
            names.append(name)
        status, said = run([tsc, *TSC, *names], work)
        assert status == 0, f"tsc on the README's examples: {said}"
        print(f"tsc --strict: the README's examples pass ({', '.join(names)})")
        for name, code in WRONG.items():
            with open(os.path.join(work, name), "w", encoding="utf-8") as f:
                f.write(code)
            status, said = run([tsc, *TSC, name], work)
            assert status != 0 and "error TS" in said, f"tsc took {name}: {code}"
            print(f"tsc --strict refuses {name}")
    finally:
        shutil.rmtree(work)


APP = """import labirint from "labirint";

window.labirint = labirint;
"""
PAGE = """<!doctype html>
<meta charset="utf-8">
<title>bundle</title>
<script src="app.bundle.js"></script>
"""


def check_bundle(esbuild, browser_path, folder, gen):
    """esbuild's default build of APP, then the page of it in Chromium, from a file."""
    work = tempfile.mkdtemp(dir=folder)
    try:
        with open(os.path.join(work, "app.js"), "w", encoding="utf-8") as f:
            f.write(APP)
        with open(os.path.join(work, "index.html"), "w", encoding="utf-8") as f:
            f.write(PAGE)
        status, said = run([esbuild, "app.js", "--bundle", "--outfile=app.bundle.js"], work)
        assert status == 0, f"esbuild: {said}"
        with open(os.path.join(work, "app.bundle.js"), encoding="utf-8") as f:
            bundle = f.read()
        assert "node:" not in bundle, "the bundle imports node's modules"
        print(f"esbuild: the bundle, {len(bundle)} bytes, imports nothing of node")
        expected = subprocess.run([gen, "--algorithm", "kruskal", "--size", "31x15", "--seed",
                                   "16"], stdout=subprocess.PIPE, check=True).stdout.decode()
        with tempfile.TemporaryDirectory() as profile:
            browser = Browser(browser_path, profile)
            try:
                page = Page(browser)
                page.go("file://" + os.path.join(work, "index.html"))
                made = page.js('labirint.generate({ algorithm: "kruskal", size: [31, 15], '
                               'seed: "16" })')
                status = page.js("labirint.solve(labirint.generate({ seed: 16n })).status")
                searches = page.js("labirint.searches")
            finally:
                browser.close()
        errors = [e["params"] for e in browser.events if e.get("method") == "Runtime.exceptionThrown"]
        assert not errors, errors
        assert made == expected, "the bundle's maze is not labirint-gen's"
        assert status == 0 and searches[0] == "dfs", (status, searches)
        print("Chromium: the bundle, opened from a file, makes labirint-gen's maze and solves it")
    finally:
        shutil.rmtree(work)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    folder, readme, gen = (os.path.abspath(a) for a in sys.argv[1:])
    tsc, esbuild, browser = shutil.which("tsc"), shutil.which("esbuild"), find_browser()
    if not (tsc and esbuild and browser):
        print(f"missing: tsc {tsc}, esbuild {esbuild}, a browser {browser} "
              "(tools/install-deps.sh installs them)")
        sys.exit(1 if os.environ.get("CI") else 77)
    check_types(tsc, folder, readme)
    check_bundle(esbuild, browser, folder, gen)


if __name__ == "__main__":
    main()
