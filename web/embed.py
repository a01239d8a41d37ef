#!/usr/bin/env python3
"""Writes the web page: one HTML file with its script and the module inside.

usage: embed.py PAGE.html LABIRINT.js MODULE.wasm OUT.html

Puts the glue script (LABIRINT.js) and the module, as base64, where
PAGE.html holds the lines "/*@GLUE@*/" and "@MODULE@", and pins the page's
inline script and style by their SHA-256 in its Content-Security-Policy
("@SCRIPT_HASH@", "@STYLE_HASH@"), so that no other script can run in it.
Fails when the page would be larger than 2 MiB.
"""
import base64
import hashlib
import re
import sys

LIMIT = 2 * 1024 * 1024  # the largest page, in bytes


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def main():
    page_path, glue_path, module_path, out_path = sys.argv[1:5]
    page = open(page_path, encoding="utf-8").read()
    glue = open(glue_path, encoding="utf-8").read()
    module = base64.b64encode(open(module_path, "rb").read()).decode()
    page = page.replace("/*@GLUE@*/", glue).replace("@MODULE@", module)
    scripts = re.findall(r"<script>(.*?)</script>", page, re.S)
    styles = re.findall(r"<style>(.*?)</style>", page, re.S)
    if len(scripts) != 1 or len(styles) != 1:
        sys.exit(f"{page_path}: needs one <script> and one <style>")
    page = page.replace("@SCRIPT_HASH@", digest(scripts[0]))
    page = page.replace("@STYLE_HASH@", digest(styles[0]))
    if len(page.encode()) > LIMIT:
        sys.exit(f"{out_path}: {len(page.encode())} bytes, more than {LIMIT}")
    with open(out_path, "w", encoding="utf-8", newline="\n") as out:
        out.write(page)


main()
