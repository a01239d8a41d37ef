#!/usr/bin/env python3
"""Takes the README's picture of the web page with headless Chromium.

usage: screenshot.py LABIRINT.html OUT.png

Opens the page at 1280 by 800 on the maze it starts with, puts the four
searches side by side, steps them to pass 60 on their one clock, and saves
the screen.
"""
import base64
import os
import sys
import tempfile

from test_page import Browser, Page, find_browser


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    html, out = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as profile:
        browser = Browser(find_browser(), profile)
        try:
            page = Page(browser)
            page.size(1280, 800)
            page.go("file://" + os.path.abspath(html))
            page.click("compare")
            page.js("document.activeElement.blur(); window.scrollTo(0, 0)")
            for _ in range(60):
                page.key("n", "KeyN", 78, "n")
            shot = browser.send("Page.captureScreenshot", {"format": "png"})
        finally:
            browser.close()
    with open(out, "wb") as f:
        f.write(base64.b64decode(shot["data"]))


if __name__ == "__main__":
    main()
