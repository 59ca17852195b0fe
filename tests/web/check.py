"""The browser check: Varnel's page in headless Chromium, driven through the DevTools
protocol, against the desktop build's pictures for the same input.

    check.py BUILD_WEB REFERENCE_TOOL OUT_DIR

Serves BUILD_WEB on 127.0.0.1 and plays script.txt on the page and on the desktop build
(REFERENCE_TOOL, see Reference.cpp). In a desktop browser window first: every picture within
TOLERANCE levels per channel of the desktop's, the page's rules (no context menu or selection
over the canvas), a lost GL context that comes back with the same picture while the status
line tells the truth, a page hidden behind another tab that draws nothing until it is shown
again, then the same picture, and one loaded there, exit status 0 after Escape, the
start-up failure in the status line where the browser has no WebGL2, and quick clicks (press
and release in one task, by mouse and by finger) that leave the pictures of held clicks. Then in each of
VIEWPORTS, with the mouse and with a finger: the whole picture and the status line in view
without scrolling, crisp wherever a whole number of device pixels per program pixel fits (the
screen shows each pixel as a block of exactly its colour), every picture as the desktop's (so
every press landed on its program pixel), no scrolling or zooming under a finger, a second
finger that changes nothing, and a page that follows a rotation or a move to a screen of
another ratio. Input waits for the program's frames, never for fixed times; every wait has a
deadline. Prints the figures (page load to first frame, fresh and again, beside a bare WebGL2
page's in another fresh browser; frames per second; while hidden, the main thread's share and
the first frame once shown; each picture's largest difference) and leaves the pictures and
their references in OUT_DIR. Exits 0 when everything holds.
"""

import os
import shutil
import subprocess
import sys
import tempfile

import websocket

import serve
from devtools import (DEADLINE_S, emulate_viewport, open_page, start_chromium, stop_chromium,
                      tabs, wait_for)
from pictures import Failure, largest_difference, read_ppm, save
from view import HEIGHT, WIDTH, View

HERE = os.path.dirname(os.path.abspath(__file__))
TOLERANCE = 2  # levels per channel: SwiftShader and llvmpipe round bilinear filtering differently
SETTLE_FRAMES = 3  # as Reference.cpp runs after each input step
FPS_FRAMES = 300
DESKTOP = (1280, 1024, 1)  # the first browser window: CSS width, height, device pixel ratio
# Screens players have: CSS width and height, device pixels per CSS pixel, a phone's.
VIEWPORTS = [
    (800, 700, 1, False),     # a small desktop window: even 1 x does not fit, scaled down
    (1536, 730, 1.25, False),  # a laptop at 125 %: 1 x fits, one device pixel each
    (1440, 900, 2, False),    # a large screen at ratio 2: 2 x 2 device pixels each
    (390, 844, 3, True),      # a phone held upright
]
TURNED = (844, 390)  # the phone turned on its side
SMALLEST = (320, 320, 1)  # the smallest window the page is made for: its layout and picture
# Each desktop window moved to a screen of another ratio.
MOVED_TO_RATIO = {1: 2, 1.25: 1, 2: 1.25}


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
        const canvas = document.querySelector('canvas');
        const menu = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});
        return {id: canvas.id, width: canvas.width, height: canvas.height,
                menuAllowed: canvas.dispatchEvent(menu),
                select: getComputedStyle(canvas).userSelect,
                status: document.getElementById('status').textContent};
      })()""")
    expected = {"id": "canvas", "width": WIDTH, "height": HEIGHT, "menuAllowed": False,
                "select": "none", "status": "running"}
    wrong = {k: facts[k] for k, v in expected.items() if facts[k] != v}
    if wrong:
        raise Failure("the page: %s (expected %s)" % (wrong, {k: expected[k] for k in wrong}))


class Mouse:
    """The left mouse button and the pointer, over the page."""
    name = "mouse"

    def __init__(self, page, view):
        self.page, self.view, self.held = page, view, False

    def event(self, kind, point):
        x, y = self.view.point(*point)
        return ("Input.dispatchMouseEvent",
                dict(type=kind, x=x, y=y,
                     button="left" if self.held or kind != "mouseMoved" else "none",
                     buttons=1 if self.held else 0, clickCount=1))

    def send(self, kind, point):
        self.page.call_together(self.event(kind, point))

    def quick_click(self, point):
        """A press and its release sent in one go: the page takes them in one task."""
        self.held = True
        press = self.event("mousePressed", point)
        self.held = False
        self.page.call_together(press, self.event("mouseReleased", point))

    def move(self, point):
        self.send("mouseMoved", point)
        return True

    def press(self, point):
        self.held = True
        self.send("mousePressed", point)

    def release(self, point):
        self.held = False
        self.send("mouseReleased", point)


class Finger(Mouse):
    """One finger on a touch screen. A finger cannot hover: a move without it down only
    says where it will land. While it drags, a second finger lands elsewhere, moves and
    lifts, which must change nothing."""
    name = "touch"
    SECOND_LANDS, SECOND_MOVES_TO = (405, 355), (700, 600)  # on the large button, then away

    @staticmethod
    def touch_event(kind, *points):
        return ("Input.dispatchTouchEvent", dict(type=kind, touchPoints=[
            {"x": x, "y": y, "id": n, "radiusX": 1, "radiusY": 1, "force": 1}
            for n, (x, y) in points]))

    def touch(self, kind, *points):
        self.page.call_together(self.touch_event(kind, *points))

    def quick_click(self, point):
        """A quick tap: the finger's landing and lifting sent in one go."""
        self.page.call_together(self.touch_event("touchStart", (1, self.view.point(*point))),
                                self.touch_event("touchEnd"))

    def move(self, point):
        if not self.held:
            return False
        first = (1, self.view.point(*point))
        self.touch("touchMove", first)
        if not self.second_done:
            self.second_done = True
            self.page.frames_after(1)
            self.touch("touchStart", first, (2, self.view.point(*self.SECOND_LANDS)))
            self.page.frames_after(1)
            second = (2, self.view.point(*self.SECOND_MOVES_TO))
            self.touch("touchMove", first, second)
            self.page.frames_after(1)
            self.touch("touchEnd", second)  # the points named are the ones that lift
        return True

    def press(self, point):
        self.held, self.second_done = True, False
        self.touch("touchStart", (1, self.view.point(*point)))

    def release(self, point):
        self.held = False
        self.touch("touchEnd")


def play(page, view, device, reference, out_dir, prefix=""):
    """Plays the script on the page with the device; returns the largest difference of each
    picture from the desktop's. A picture that only a hovering pointer shows is left out
    where the device cannot hover. What the screen shows is checked at the first picture and
    after the last input (screenshots of a large screen are slow to take)."""
    pointer, hovering = (0, 0), False
    differences = {}
    for number, words in script_steps():
        step = words[0]
        if step == "shot":
            name = words[1]
            if hovering:
                print("%-5s %-22s left out: only a hovering pointer shows it"
                      % (device.name, prefix + name))
                continue
            program = view.picture(screen=not differences)
            save(program, os.path.join(out_dir, prefix + name + ".png"))
            differences[prefix + name] = largest_difference(
                program, read_ppm(os.path.join(reference, name + ".ppm")))
            print("%-5s %-22s largest difference %d"
                  % (device.name, prefix + name, differences[prefix + name]), flush=True)
            continue
        if step == "move":
            pointer = (int(words[1]), int(words[2]))
            moved = device.move(pointer)
            hovering = not moved
            if not moved:
                continue
        elif step == "press":
            device.press(pointer)
            hovering = False
        elif step == "release":
            device.release(pointer)
            hovering = False
        elif step == "key":
            view.picture()
            return differences  # the end: Escape, which the caller checks
        else:
            raise Failure("script.txt:%d: not a step" % number)
        page.frames_after(SETTLE_FRAMES)
    raise Failure("script.txt does not end with Escape")


def check_quick_clicks(devtools_port, url):
    """Quick clicks: a press and its release sent in one go reach the program between two of
    its frames, as a remote desktop or a slow frame delivers them. On a fresh page, clicks
    held over frames on the progress bar at a quarter and at three quarters give the pictures
    to match; then 10 quick clicks there by turns, with the mouse and with a finger's quick
    tap, must each leave exactly the picture of the held click at that place."""
    page = open_page(devtools_port, url, viewport=(*DESKTOP, True, False))
    first_frame(page)
    view = View(page)
    page.frames_after(SETTLE_FRAMES)
    mouse, finger = Mouse(page, view), Finger(page, view)
    spots = [(240, 276), (291, 276)]
    held = {}
    for spot in spots:
        mouse.move(spot)
        page.frames_after(SETTLE_FRAMES)
        mouse.press(spot)
        page.frames_after(SETTLE_FRAMES)
        mouse.release(spot)
        page.frames_after(SETTLE_FRAMES)
        held[spot] = view.picture(screen=False)
    if not largest_difference(held[spots[0]], held[spots[1]]):
        raise Failure("quick clicks: the held clicks at two places left the same picture")
    for n in range(10):
        spot, device = spots[n % 2], (mouse, finger)[n // 2 % 2]
        if device is mouse:
            mouse.move(spot)
            page.frames_after(SETTLE_FRAMES)
        device.quick_click(spot)
        # The press frame, the hit frame and the release frame, and one more.
        page.frames_after(SETTLE_FRAMES + 1)
        difference = largest_difference(view.picture(screen=False), held[spot])
        if difference:
            raise Failure("quick click %d (%s) at %s: %d levels from the held click's picture"
                          % (n + 1, device.name, spot, difference))
    if page.exceptions:
        raise Failure("uncaught in the page: %s" % page.exceptions)
    page.close()
    print("quick clicks: 10 by mouse and by finger, each the picture of a held click")


def check_lost_context(page, view):
    """The GL context lost and given back (WEBGL_lose_context): the status line says so while
    it is away, and the frames after it are the picture before it, exactly."""
    before = view.picture()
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
    after = view.picture()
    if largest_difference(after, before) != 0:
        raise Failure("after the context came back the picture differs from before (%d levels)"
                      % largest_difference(after, before))
    print("context lost and restored: the same picture, status line %r" % status())


# While the page is hidden the program waits for the page's events, drawing nothing; each
# wait ends after a while (a hidden page's timers run once a second at most) or when the page
# is shown. Hidden for this many waits, its frames and its share of the page's main thread are
# measured.
HIDDEN_WAKES = 4
HIDDEN_SHARE = 0.05  # of the main thread's time while hidden, at most: a player's laptop idles
PAUSED = "paused while the page is hidden"

# Follows the page's visibility and what the program does meanwhile: its frames, its waits
# (Module.sleepingOnEvents), and its first frame once shown. hiding.waits(n) resolves at the
# program's n-th wait, so that the check need not ask the hidden page again and again, and
# fails at a frame while the page is hidden; hiding.stop() takes it out. Put in while the page
# is visible, or hidden already (a page loaded behind another tab).
WATCH_HIDING = """(() => {
    const seen = window.hiding = {sleeps: 0, resumedMs: null, shownMs: null, shownAt: null,
                                  hiddenAt: document.hidden ? Module.frames : null};
    let waiting = [];
    seen.waits = (n) => new Promise((resolve, reject) => {
      if (seen.sleeps >= n) return resolve(seen.sleeps);
      waiting.push({n, resolve, reject});
      setTimeout(() => reject(new Error('no more waits of the program')), %d);
    });
    const sleeping = Module.sleepingOnEvents, presented = Module.framePresented;
    Module.sleepingOnEvents = () => {
      seen.sleeps++;
      sleeping();
      for (const wait of waiting) if (seen.sleeps >= wait.n) wait.resolve();
      waiting = waiting.filter((wait) => seen.sleeps < wait.n);
    };
    Module.framePresented = () => {
      if (document.hidden) {
        waiting.forEach((wait) => wait.reject(new Error('a frame while the page is hidden')));
        waiting = [];
      }
      if (seen.shownMs !== null && seen.resumedMs === null) seen.resumedMs = performance.now();
      presented();
    };
    const visibility = () => {
      if (document.hidden) seen.hiddenAt = Module.frames;
      else [seen.shownAt, seen.shownMs] = [Module.frames, performance.now()];
    };
    document.addEventListener('visibilitychange', visibility);
    seen.stop = () => {
      [Module.sleepingOnEvents, Module.framePresented] = [sleeping, presented];
      document.removeEventListener('visibilitychange', visibility);
    };
  })()""" % (DEADLINE_S * 1000)


def main_thread_busy(page):
    """The seconds the page's main thread has worked, and the seconds since some origin."""
    metrics = {m["name"]: m["value"] for m in page.call("Performance.getMetrics")["metrics"]}
    return metrics["TaskDuration"], metrics["Timestamp"]


def sit_out_hidden(devtools_port, page, where):
    """The page, hidden behind the tab page.front_tab with WATCH_HIDING in it: the program
    waits HIDDEN_WAKES times more with no frame, the status line saying so, the main thread
    nearly idle; brought to the front again, it draws at once and says it runs. Prints the
    figures."""
    status = lambda: page.evaluate("document.getElementById('status').textContent")
    wait_for(lambda: page.evaluate("document.hidden && hiding.hiddenAt !== null"),
             where + ": the page to be hidden")

    def until_wait(n):
        wrong = page.evaluate("hiding.waits(%d).then(() => null, (error) => error.message)" % n)
        if wrong:
            raise Failure("%s: %s" % (where, wrong))
    until_wait(1)
    busy_from, since = main_thread_busy(page)
    first = page.evaluate("hiding.sleeps")
    until_wait(first + HIDDEN_WAKES)
    busy_to, until = main_thread_busy(page)
    waits = page.evaluate("hiding.sleeps") - first
    hidden = page.evaluate("[document.hidden, Module.frames - hiding.hiddenAt]")
    said = status()
    share = (busy_to - busy_from) / (until - since)
    if hidden != [True, 0] or said != PAUSED or share > HIDDEN_SHARE:
        raise Failure("%s: hidden %s, %d frames, the status line %r, the main thread busy "
                      "%.1f %% of %.1f s (expected hidden, no frame, %r, at most %g %%)"
                      % (where, hidden[0], hidden[1], said, share * 100, until - since,
                         PAUSED, HIDDEN_SHARE * 100))
    tabs(devtools_port, "activate", page.target_id)
    wait_for(lambda: page.evaluate("!document.hidden && hiding.resumedMs !== null"),
             where + ": a frame once shown")
    page.frames_after(SETTLE_FRAMES)
    shown = page.evaluate("[hiding.shownAt - hiding.hiddenAt, hiding.resumedMs - hiding.shownMs]")
    page.evaluate("hiding.stop()")
    page.call("Performance.disable")
    tabs(devtools_port, "close", page.front_tab)
    if shown[0] != 0 or status() != "running":
        raise Failure("%s: %d frames while hidden, the status line %r once shown"
                      % (where, shown[0], status()))
    print("%s: hidden %.1f s, %d waits of the program, no frame, the main thread busy %.2f %% "
          "of the time; shown, the first frame %.0f ms after" % (where, until - since, waits,
                                                                 share * 100, shown[1]))


def check_hidden(devtools_port, page, view):
    """The page hidden by another tab brought in front, then brought to the front again: no
    frames meanwhile (sit_out_hidden), and the picture after it the one before, exactly."""
    before = view.picture()
    page.call("Performance.enable")
    page.evaluate(WATCH_HIDING)
    page.front_tab = tabs(devtools_port, "new")["id"]
    sit_out_hidden(devtools_port, page, "another tab in front")
    after = view.picture()
    if largest_difference(after, before) != 0:
        raise Failure("shown again, the picture differs from before (%d levels)"
                      % largest_difference(after, before))


def check_opened_behind(devtools_port, url, reference):
    """The page loaded in a tab behind another, as a link opened in a background tab: the
    program draws its first frame, hears that the page is hidden and draws no more until it is
    shown; then the picture is the desktop's at start-up."""
    page = open_page(devtools_port, url, viewport=(*DESKTOP, False, False), behind=True)
    try:
        first_frame(page)
        page.call("Performance.enable")
        page.evaluate(WATCH_HIDING)
        sit_out_hidden(devtools_port, page, "opened behind another tab")
        frames = page.evaluate("hiding.hiddenAt")
        if frames != 1:
            raise Failure("opened behind another tab: %d frames before the program heard it "
                          "was hidden (expected the first alone)" % frames)
        picture = View(page).picture()
        difference = largest_difference(picture, read_ppm(os.path.join(reference, "startup.ppm")))
        if difference > TOLERANCE:
            raise Failure("opened behind another tab, then shown: the picture is %d levels from "
                          "the desktop's start-up" % difference)
    finally:
        page.close()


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


def first_frame(page):
    """Waits for the program's first frame; its time from the start of the page's load."""
    wait_for(lambda: page.evaluate("typeof Module === 'object' && Module.frames > 0"),
             "the first frame")
    return page.evaluate("Module.firstFrameMs")


def bare_first_frame(devtools_port, address):
    """The first frame of bare.html in a fresh browser: what any WebGL2 page waits for there."""
    page = open_page(devtools_port, address + "bare.html", viewport=(*DESKTOP, False, False))
    try:
        return first_frame(page)
    finally:
        page.close()


def frames_per_second(page):
    return page.evaluate("""new Promise((resolve) => {
        const first = Module.frames, start = performance.now();
        (function poll() {
          if (Module.frames >= first + %d)
            resolve((Module.frames - first) * 1000 / (performance.now() - start));
          else setTimeout(poll, 1);
        })();
      })""" % FPS_FRAMES)


def load_again(page):
    """The page loaded again in the same browser with its cache off; the first frame's time."""
    page.call("Network.enable")
    page.call("Network.setCacheDisabled", cacheDisabled=True)
    page.evaluate("window.replaced = true")  # the new page's window has no such mark
    page.call("Page.reload", ignoreCache=True)
    wait_for(lambda: page.evaluate("!window.replaced && typeof Module === 'object' && "
                                   "Module.frames > 0"), "the first frame of the page loaded again")
    return page.evaluate("Module.firstFrameMs")


# Records whether the page took each touch start for itself (no scrolling, zooming or menu).
RECORD_TOUCHES = """window.touchStarts = [];
  window.addEventListener('touchstart', (event) => touchStarts.push(event.defaultPrevented));"""


def check_finger_kept(page, where):
    facts = page.evaluate("[window.scrollX, window.scrollY, visualViewport.scale, "
                          "touchStarts.length, touchStarts.every((taken) => taken)]")
    if facts[:3] != [0, 0, 1] or not facts[3] or not facts[4]:
        raise Failure("%s: under a finger the page scrolled, zoomed or took no touch start "
                      "(scroll %s, %s, zoom %s, %d touch starts, all taken: %s)"
                      % (where, *facts))


def check_viewport(devtools_port, url, viewport, reference, out_dir):
    """One screen: the layout, then the script with the mouse (a phone has none) and with a
    finger; returns the largest difference of each picture from the desktop's."""
    width, height, ratio, phone = viewport
    where = "%dx%d at %g" % (width, height, ratio)
    tag = "%dx%d@%g-" % (width, height, ratio)
    differences = {}
    devices = [Finger] if phone else [Mouse, Finger]
    for device in devices:
        page = open_page(devtools_port, url, before_load=RECORD_TOUCHES,
                         viewport=(width, height, ratio, True, phone))
        first_frame(page)
        view = View(page)
        print("%s: shown at %s" % (where, "%d x %d device pixels a pixel" % (view.k, view.k)
                                   if view.k else "%.3f, scaled down smoothly"
                                   % (view.facts["width"] * ratio / WIDTH)))
        page.frames_after(SETTLE_FRAMES)
        differences.update(play(page, view, device(page, view), reference, out_dir,
                                tag + device.name + "-"))
        if device is Finger:
            check_finger_kept(page, where)
        if device is devices[-1]:
            turn = (TURNED[0], TURNED[1], ratio, True, phone) if phone else \
                   (width, height, MOVED_TO_RATIO[ratio], True, False)
            emulate_viewport(page, *turn)
            view.follow("%dx%d at %g" % turn[:3])
            if turn[2] == ratio:  # the screen's own ratio: its pictures are exact
                view.picture()
            print("%s: the page followed to %dx%d at %g" % (where, *turn[:3]))
        page.close()
    return differences


def judge(differences, check):
    """Fails naming each picture beyond TOLERANCE levels of the desktop's; or says the check
    passed, with its count of pictures and the largest difference."""
    worst = max(differences.values())
    if worst > TOLERANCE:
        raise Failure("pictures beyond %d levels of the desktop's: %s" % (
            TOLERANCE, {k: v for k, v in differences.items() if v > TOLERANCE}))
    print("%s passed: %d pictures within %d levels (largest %d), exit status 0"
          % (check, len(differences), TOLERANCE, worst))


def main():
    build_web, tool, out_dir = (os.path.abspath(arg) for arg in sys.argv[1:4])
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(out_dir)
    server, address = serve.start(build_web)
    url = address + "index.html"
    bare_server, bare_address = serve.start(HERE)
    browsers = []

    def browser_at(ratio, name=None):
        profile = tempfile.mkdtemp(prefix="varnel-chromium-")
        log = os.path.join(out_dir, "chromium-%s.log" % (name or "%g" % ratio))
        browser, port = start_chromium(profile, log, ratio)
        browsers.append((browser, profile))
        return port

    def stop_browsers():
        while browsers:
            stop_chromium(*browsers.pop())

    try:
        reference = run_reference(tool, out_dir)
        bare_ms = bare_first_frame(browser_at(1, "bare"), bare_address)
        stop_browsers()
        devtools_port = browser_at(1)
        page = open_page(devtools_port, url, viewport=(*DESKTOP, False, False))
        fresh_ms = first_frame(page)
        check_page_rules(page)
        view = View(page)
        page.frames_after(SETTLE_FRAMES)
        differences = play(page, view, Mouse(page, view), reference, out_dir)
        check_lost_context(page, view)
        check_hidden(devtools_port, page, view)
        fps = frames_per_second(page)
        check_exit_on_escape(page)
        if page.exceptions:
            raise Failure("uncaught in the page: %s" % page.exceptions)
        again_ms = load_again(page)
        page.close()
        check_without_webgl2(devtools_port, url)
        check_opened_behind(devtools_port, url, reference)
        check_quick_clicks(devtools_port, url)
        page = open_page(devtools_port, url, viewport=(*SMALLEST, False, False))
        first_frame(page)
        View(page).picture()
        page.close()
        print("%dx%d at %g: the whole picture, scaled down" % SMALLEST)
        for viewport in VIEWPORTS:
            port = devtools_port if viewport[2] == 1 else browser_at(viewport[2])
            differences.update(check_viewport(port, url, viewport, reference, out_dir))
        print("page load to first frame: %.0f ms in a fresh browser (a bare WebGL2 page in "
              "another: %.0f ms), %.0f ms loaded again" % (fresh_ms, bare_ms, again_ms))
        print("frames per second: %.0f" % fps)
        judge(differences, "web check")
        return 0
    except (Failure, subprocess.CalledProcessError, OSError, websocket.WebSocketException) as e:
        print("web check FAILED: %s (pictures in %s)" % (e, out_dir), file=sys.stderr)
        return 1
    finally:
        stop_browsers()
        server.shutdown()
        bare_server.shutdown()


if __name__ == "__main__":
    sys.exit(main())
