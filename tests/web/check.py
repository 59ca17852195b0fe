"""The browser check: Varnel's page in headless Chromium, driven through the DevTools
protocol, against the desktop build's pictures for the same input.

    check.py BUILD_WEB REFERENCE_TOOL OUT_DIR

Serves BUILD_WEB on 127.0.0.1, plays script.txt on the page and on the desktop build
(REFERENCE_TOOL, see Reference.cpp), and requires every picture within TOLERANCE levels per
channel of the desktop's, exit status 0 after Escape, a page that follows its rules (first
canvas at 1024 x 768 and device pixel ratio 1, no context menu or selection over it), and the
start-up failure in the status line where the browser has no WebGL2, and a lost GL context that
comes back with the same picture while the status line tells the truth. Input waits for the
program's frames, never for fixed times; every wait has a deadline. Prints the figures
(page load to first frame, frames per second, each picture's largest difference) and
leaves each picture and its reference in OUT_DIR. Exits 0 when everything holds.
"""

import base64
import os
import shutil
import subprocess
import sys
import tempfile

import websocket

import serve
from devtools import DEADLINE_S, open_page, start_chromium, wait_for
from pictures import Failure, decode_png, largest_difference, read_ppm

HERE = os.path.dirname(os.path.abspath(__file__))
TOLERANCE = 2  # levels per channel: SwiftShader and llvmpipe round bilinear filtering differently
WIDTH, HEIGHT = 1024, 768
SETTLE_FRAMES = 3  # as Reference.cpp runs after each input step
FPS_FRAMES = 300


def run_reference(tool, out_dir):
    reference = os.path.join(out_dir, "desktop")
    os.makedirs(reference, exist_ok=True)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
    subprocess.run([tool, os.path.join(HERE, "script.txt"), reference], check=True, env=env,
                   timeout=300)
    return reference


def script_steps():
    with open(os.path.join(HERE, "script.txt")) as f:
        for number, line in enumerate(f, 1):
            words = line.split("#")[0].split()
            if words:
                yield number, words


def check_page_rules(page):
    facts = page.evaluate("""(() => {
        const canvas = document.querySelector('canvas'), box = canvas.getBoundingClientRect();
        const menu = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});
        return {id: canvas.id, width: canvas.width, height: canvas.height,
                cssWidth: box.width, cssHeight: box.height, x: box.left, y: box.top,
                ratio: window.devicePixelRatio,
                menuAllowed: canvas.dispatchEvent(menu),
                select: getComputedStyle(canvas).userSelect,
                status: document.getElementById('status').textContent};
      })()""")
    expected = {"id": "canvas", "width": WIDTH, "height": HEIGHT, "cssWidth": WIDTH,
                "cssHeight": HEIGHT, "ratio": 1, "menuAllowed": False, "select": "none",
                "status": "running"}
    wrong = {k: facts[k] for k, v in expected.items() if facts[k] != v}
    if wrong:
        raise Failure("the page: %s (expected %s)" % (wrong, {k: expected[k] for k in wrong}))
    return facts["x"], facts["y"]


def capture(page, origin, out_dir, name):
    """The canvas's picture, kept in OUT_DIR: (width, height, pixels)."""
    shot = page.call("Page.captureScreenshot", format="png", fromSurface=True,
                     optimizeForSpeed=True,
                     clip={"x": origin[0], "y": origin[1], "width": WIDTH, "height": HEIGHT,
                           "scale": 1})
    png = base64.b64decode(shot["data"])
    with open(os.path.join(out_dir, name + ".png"), "wb") as f:
        f.write(png)
    return decode_png(png)


def play(page, origin, reference, out_dir):
    """Plays the script on the page; returns the largest difference of each picture."""
    x0, y0 = origin
    pointer, held = (0, 0), False
    differences = {}
    for number, words in script_steps():
        step = words[0]
        if step == "shot":
            name = words[1]
            width, height, pixels = capture(page, origin, out_dir, name)
            ref_width, ref_height, ref_pixels = read_ppm(os.path.join(reference, name + ".ppm"))
            if (width, height) != (ref_width, ref_height):
                raise Failure("%s: %dx%d, the desktop's is %dx%d"
                              % (name, width, height, ref_width, ref_height))
            differences[name] = largest_difference(pixels, ref_pixels)
            print("picture %-16s largest difference %d" % (name, differences[name]), flush=True)
            continue
        if step == "move":
            pointer = (int(words[1]), int(words[2]))
            kind = "mouseMoved"
        elif step in ("press", "release"):
            kind = "mousePressed" if step == "press" else "mouseReleased"
            held = step == "press"
        elif step == "key":
            return differences  # the end: Escape, which the caller checks
        else:
            raise Failure("script.txt:%d: not a step" % number)
        page.call("Input.dispatchMouseEvent", type=kind, x=x0 + pointer[0], y=y0 + pointer[1],
                  button="left" if held or kind != "mouseMoved" else "none",
                  buttons=1 if held else 0, clickCount=1)
        page.frames_after(SETTLE_FRAMES)
    raise Failure("script.txt does not end with Escape")


def check_lost_context(page, origin, out_dir):
    """The GL context lost and given back (WEBGL_lose_context): the status line says so while
    it is away, and the frames after it are the picture before it, exactly."""
    before = capture(page, origin, out_dir, "before-loss")
    status = lambda: page.evaluate("document.getElementById('status').textContent")
    page.evaluate("""(() => {
        window.loseContext = document.querySelector('canvas').getContext('webgl2')
            .getExtension('WEBGL_lose_context');
        loseContext.loseContext();
      })()""")
    wait_for(lambda: "lost" in status(), "the status line to say the graphics are lost")
    page.frames_after(SETTLE_FRAMES)
    if "lost" not in status():
        raise Failure("frames after the loss: the status line says %r" % status())
    page.evaluate("loseContext.restoreContext()")
    wait_for(lambda: status() == "running", "the status line to say running again")
    page.frames_after(SETTLE_FRAMES)
    after = capture(page, origin, out_dir, "after-restore")
    if after[:2] != before[:2] or largest_difference(after[2], before[2]) != 0:
        raise Failure("after the context came back the picture differs from before (%d levels)"
                      % largest_difference(after[2], before[2]))
    print("context lost and restored: the same picture, status line %r" % status())


def check_exit_on_escape(page):
    for kind in ("rawKeyDown", "keyUp"):
        page.call("Input.dispatchKeyEvent", type=kind, key="Escape", code="Escape",
                  windowsVirtualKeyCode=27, nativeVirtualKeyCode=27)
    status = wait_for(lambda: page.evaluate(
        "Module.exitStatus === null ? null : [Module.exitStatus, "
        "document.getElementById('status').textContent]"), "the program's end after Escape")
    if status != [0, "exit status 0"]:
        raise Failure("after Escape: exit status %s, status line %r" % tuple(status))


def check_without_webgl2(devtools_port, url):
    """The page where the browser offers no WebGL2 (getContext gives none)."""
    hide = """(() => {
        const real = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
        };
      })();"""
    page = open_page(devtools_port, url, before_load=hide)
    try:
        status = wait_for(lambda: page.evaluate(
            "typeof Module === 'object' && Module.exitStatus !== null && "
            "document.getElementById('status').textContent"), "the start-up failure")
    finally:
        page.close()
    if "WebGL2" not in status or not status.endswith("exit status 1"):
        raise Failure("without WebGL2 the status line says %r" % status)
    print("without WebGL2: %s" % status)


def main():
    build_web, tool, out_dir = (os.path.abspath(arg) for arg in sys.argv[1:4])
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(out_dir)
    server, address = serve.start(build_web)
    profile = tempfile.mkdtemp(prefix="varnel-chromium-")
    browser = None
    try:
        reference = run_reference(tool, out_dir)
        browser, devtools_port = start_chromium(profile, os.path.join(out_dir, "chromium.log"))
        page = open_page(devtools_port, address + "index.html")
        wait_for(lambda: page.evaluate("typeof Module === 'object' && Module.frames > 0"),
                 "the first frame")
        first_frame_ms = page.evaluate("Module.firstFrameMs")
        origin = check_page_rules(page)
        page.frames_after(SETTLE_FRAMES)
        differences = play(page, origin, reference, out_dir)
        check_lost_context(page, origin, out_dir)
        fps = page.evaluate("""new Promise((resolve) => {
            const first = Module.frames, start = performance.now();
            (function poll() {
              if (Module.frames >= first + %d)
                resolve((Module.frames - first) * 1000 / (performance.now() - start));
              else setTimeout(poll, 1);
            })();
          })""" % FPS_FRAMES)
        check_exit_on_escape(page)
        if page.exceptions:
            raise Failure("uncaught in the page: %s" % page.exceptions)
        page.close()
        check_without_webgl2(devtools_port, address + "index.html")
        print("page load to first frame: %.0f ms" % first_frame_ms)
        print("frames per second: %.0f" % fps)
        worst = max(differences.values())
        if worst > TOLERANCE:
            raise Failure("pictures beyond %d levels of the desktop's: %s" % (
                TOLERANCE, {k: v for k, v in differences.items() if v > TOLERANCE}))
        print("web check passed: %d pictures within %d levels (largest %d), exit status 0"
              % (len(differences), TOLERANCE, worst))
        return 0
    except (Failure, subprocess.CalledProcessError, OSError, websocket.WebSocketException) as e:
        print("web check FAILED: %s (pictures in %s)" % (e, out_dir), file=sys.stderr)
        return 1
    finally:
        if browser:
            browser.terminate()
            try:
                browser.wait(timeout=DEADLINE_S)
            except subprocess.TimeoutExpired:
                browser.kill()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
