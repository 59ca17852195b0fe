"""The browser check: Varnel's page in headless Chromium, driven through the DevTools
protocol, against the desktop build's pictures for the same input.

    check.py BUILD_WEB REFERENCE_TOOL OUT_DIR

Serves BUILD_WEB on 127.0.0.1, plays script.txt on the page and on the desktop build
(REFERENCE_TOOL, see Reference.cpp), and requires every picture within TOLERANCE levels per
channel of the desktop's, exit status 0 after Escape, a page that follows its rules (first
canvas at 1024 x 768 and device pixel ratio 1, no context menu or selection over it), and the
start-up failure in the status line where the browser has no WebGL2. Input waits for the
program's frames, never for fixed times; every wait has a deadline. Prints the figures
(page load to first frame, frames per second, each picture's largest difference) and
leaves each picture and its reference in OUT_DIR. Exits 0 when everything holds.
"""

import base64
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request
import zlib

import websocket

import serve

HERE = os.path.dirname(os.path.abspath(__file__))
TOLERANCE = 2  # levels per channel: SwiftShader and llvmpipe round bilinear filtering differently
WIDTH, HEIGHT = 1024, 768
SETTLE_FRAMES = 3  # as Reference.cpp runs after each input step
DEADLINE_S = 60  # for any one wait, on a loaded machine
FPS_FRAMES = 300

CHROMIUM_FLAGS = [
    "--headless=new", "--no-sandbox", "--use-gl=angle", "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--force-device-scale-factor=1",
    "--window-size=1280,1024", "--no-first-run", "--no-default-browser-check",
    "--remote-debugging-port=0",
]


class Failure(Exception):
    pass


def wait_for(condition, what, deadline_s=DEADLINE_S):
    end = time.monotonic() + deadline_s
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.02)


class Page:
    """One page target, over its DevTools web socket."""

    def __init__(self, url):
        self.ws = websocket.create_connection(url, timeout=DEADLINE_S, suppress_origin=True)
        self.next_id = 0
        self.exceptions = []

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("method") == "Runtime.exceptionThrown":
                details = message["params"]["exceptionDetails"]
                self.exceptions.append(details.get("exception", {}).get("description")
                                       or details.get("text"))
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise Failure("%s: %s" % (method, message["error"]))
                return message["result"]

    def evaluate(self, expression):
        """The value of a JavaScript expression; promises are awaited."""
        result = self.call("Runtime.evaluate", expression=expression, awaitPromise=True,
                           returnByValue=True)
        if "exceptionDetails" in result:
            raise Failure("in the page: " + json.dumps(result["exceptionDetails"])[:400])
        return result["result"].get("value")

    def frames_after(self, count):
        """Waits until the program has presented `count` more frames; returns the total."""
        return self.evaluate("""new Promise((resolve, reject) => {
            const target = Module.frames + %d, end = performance.now() + %d;
            (function poll() {
              if (Module.frames >= target) resolve(Module.frames);
              else if (Module.exitStatus !== null) reject(new Error('the program ended'));
              else if (performance.now() > end) reject(new Error('no frames'));
              else setTimeout(poll, 1);
            })();
          })""" % (count, DEADLINE_S * 1000))

    def close(self):
        self.ws.close()


def decode_png(data):
    """RGB bytes of an 8-bit RGB or RGBA, non-interlaced PNG (what Chromium writes)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("not a PNG")
    pos, idat = 8, []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise Failure("unexpected PNG format %d/%d/%d" % (depth, colour, interlace))
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw = zlib.decompress(b"".join(idat))
    out = bytearray()
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                row[i] = (row[i] + row[i - channels]) & 255
        elif kind == 2:
            row = bytearray((a + b) & 255 for a, b in zip(row, previous))
        elif kind == 3:
            for i in range(stride):
                left = row[i - channels] if i >= channels else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = row[i - channels] if i >= channels else 0
                b = previous[i]
                c = previous[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out += row if channels == 3 else bytes(v for i, v in enumerate(row) if i % 4 != 3)
        previous = row
    return width, height, bytes(out)


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    magic, width, height, maximum, pixels = data.split(maxsplit=4)
    if magic != b"P6" or maximum != b"255":
        raise Failure(path + ": not an 8-bit PPM")
    return int(width), int(height), pixels


def largest_difference(a, b):
    if a == b:
        return 0
    return max(abs(x - y) for x, y in zip(a, b))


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


def start_chromium(profile, log):
    with open(log, "w") as errors:
        browser = subprocess.Popen(
            ["chromium", *CHROMIUM_FLAGS, "--user-data-dir=" + profile, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=errors)
    port_file = os.path.join(profile, "DevToolsActivePort")

    def port():
        if browser.poll() is not None:
            raise Failure("chromium ended at start-up; see " + log)
        try:
            with open(port_file) as f:
                return f.readline().strip()
        except FileNotFoundError:
            return None
    return browser, int(wait_for(port, "chromium's DevTools port"))


def open_page(devtools_port, url, before_load=None):
    """A new tab at `url`, with the DevTools session on it."""
    base = "http://127.0.0.1:%d" % devtools_port
    request = urllib.request.Request(base + "/json/new?about:blank", method="PUT")
    with urllib.request.urlopen(request, timeout=DEADLINE_S) as reply:
        target = json.load(reply)
    page = Page(target["webSocketDebuggerUrl"])
    page.call("Runtime.enable")
    page.call("Page.enable")
    if before_load:
        page.call("Page.addScriptToEvaluateOnNewDocument", source=before_load)
    page.call("Page.navigate", url=url)
    return page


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


def play(page, origin, reference, out_dir):
    """Plays the script on the page; returns the largest difference of each picture."""
    x0, y0 = origin
    pointer, held = (0, 0), False
    differences = {}
    for number, words in script_steps():
        step = words[0]
        if step == "shot":
            name = words[1]
            shot = page.call("Page.captureScreenshot", format="png", fromSurface=True,
                             optimizeForSpeed=True,
                             clip={"x": x0, "y": y0, "width": WIDTH, "height": HEIGHT,
                                   "scale": 1})
            png = base64.b64decode(shot["data"])
            with open(os.path.join(out_dir, name + ".png"), "wb") as f:
                f.write(png)
            width, height, pixels = decode_png(png)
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
