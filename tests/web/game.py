"""The browser check of a game's page (scripts/prove-web, for a game built on the shell): the
unpacked zip served over HTTP on 127.0.0.1 and opened in headless Chromium. The program must
present frames and go on running, write nothing on stderr (a picture it cannot read, such as
one its data file did not bring, writes a line there), and show its own art: at least MIN
pixels of the page's picture gold (the Clicker's coin; nothing of the shell's own look is).

  game.py SITE OUT_DIR MIN   # the page's picture is left in OUT_DIR/game.png
"""
import base64
import io
import os
import sys
import tempfile

from PIL import Image

import serve
from devtools import open_page, start_chromium, stop_chromium, wait_for
from pictures import Failure

# Gathers what the page writes on stderr (printErr goes to console.error) from its first line.
CATCH_ERRORS = """window.stderrLines = [];
const consoleError = console.error.bind(console);
console.error = (...parts) => { window.stderrLines.push(parts.join(' ')); consoleError(...parts); };"""


def gold(r, g, b):
    return r > 120 and r > g and g > 2 * b


def main():
    site, out_dir, least = sys.argv[1], sys.argv[2], int(sys.argv[3])
    os.makedirs(out_dir, exist_ok=True)
    server, url = serve.start(site)
    profile = tempfile.mkdtemp(prefix="varnel-chromium-")
    browser, port = start_chromium(profile, os.path.join(out_dir, "chromium-game.log"))
    try:
        page = open_page(port, url + "index.html", before_load=CATCH_ERRORS)
        # The page loads after the navigation returns; its program starts once its data is in.
        wait_for(lambda: page.evaluate("typeof Module !== 'undefined' && Module.frames > 0"),
                 "the program's first frame")
        frames = page.frames_after(30)
        shot = page.call("Page.captureScreenshot", format="png")["data"]
        picture = Image.open(io.BytesIO(base64.b64decode(shot))).convert("RGB")
        picture.save(os.path.join(out_dir, "game.png"))
        count = sum(1 for pixel in picture.getdata() if gold(*pixel))
        errors = page.evaluate("window.stderrLines")
        ended = page.evaluate("Module.exitStatus")
        page.close()
    finally:
        stop_chromium(browser, profile)
        server.shutdown()
    print("%d frames; %d gold pixels on the page (%d at least); stderr: %s"
          % (frames, count, least, errors or "nothing"))
    if ended is not None:
        raise Failure("the program ended with status %s" % ended)
    if errors:
        raise Failure("the program wrote on stderr: %s" % errors)
    if count < least:
        raise Failure("the page shows %d gold pixels, not %d: no art from the game's data"
                      % (count, least))


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        sys.exit(1)
