"""Writes the npm package's browser entry: its template with the module's bytes in it as base64.

usage: browser_entry.py index.browser.mjs.in labirint.wasm index.browser.mjs
"""
import base64
import sys


def main():
    template, module, out = sys.argv[1:]
    with open(template, encoding="utf-8") as f:
        text = f.read()
    with open(module, "rb") as f:
        code = base64.b64encode(f.read()).decode("ascii")
    assert text.count("@LABIRINT_MODULE@") == 1, template
    with open(out, "w", encoding="utf-8") as f:
        f.write(text.replace("@LABIRINT_MODULE@", code))


if __name__ == "__main__":
    main()
