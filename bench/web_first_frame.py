"""Page load to the first frame, for web builds side by side, in one headless Chromium.

    bench/web_first_frame.py [--loads N] [--page PATH] BUILD_WEB [BUILD_WEB ...]

Serves each build folder and loads PATH of it (index.html: Varnel's page) N times in turn
with the browser's cache off, the builds alternating so that a busy moment of the machine
falls on all of them alike; prints each build's loads, median, fastest and slowest, in ms
from the start of the page's load to the program's first frame (Module.firstFrameMs). Run
after scripts/web (for the packages and a build); another commit's build is made in a
worktree of it with the preset web.
"""

import argparse
import os
import shutil
import statistics
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))

import serve  # noqa: E402
from check import DESKTOP, load_again  # noqa: E402
from devtools import open_page, start_chromium, tabs, wait_for  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--loads", type=int, default=10)
    parser.add_argument("--page", default="index.html")
    parser.add_argument("builds", nargs="+")
    args = parser.parse_args()
    servers = [serve.start(os.path.abspath(build)) for build in args.builds]
    profile = tempfile.mkdtemp(prefix="varnel-chromium-")
    browser, port = start_chromium(profile, os.path.join(profile, "chromium.log"))
    try:
        pages = []
        for _, address in servers:
            page = open_page(port, address + args.page, viewport=(*DESKTOP, False, False))
            wait_for(lambda: page.evaluate("typeof Module === 'object' && Module.frames > 0"),
                     "the first frame")
            pages.append(page)
        loads = [[] for _ in pages]
        for _ in range(args.loads):
            for page, times in zip(pages, loads):
                # Each page in front as it loads: the tabs behind it are hidden, and slowed.
                tabs(port, "activate", page.target_id)
                wait_for(lambda: not page.evaluate("document.hidden"), "the tab in front")
                times.append(load_again(page))
        for build, times in zip(args.builds, loads):
            print("%s: median %.0f ms, %.0f to %.0f ms in %d loads (%s)"
                  % (build, statistics.median(times), min(times), max(times), len(times),
                     " ".join("%.0f" % t for t in times)))
        return 0
    finally:
        browser.terminate()
        browser.wait()
        shutil.rmtree(profile, ignore_errors=True)
        for server, _ in servers:
            server.shutdown()


if __name__ == "__main__":
    sys.exit(main())
