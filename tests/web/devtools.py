"""Headless Chromium driven through the DevTools protocol, as the browser check needs it:
start it, open a page, call methods on it and evaluate JavaScript there."""

import json
import os
import shutil
import subprocess
import time
import urllib.request

import websocket

from pictures import Failure

DEADLINE_S = 60  # for any one wait, on a loaded machine

CHROMIUM_FLAGS = [
    "--headless=new", "--no-sandbox", "--use-gl=angle", "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--window-size=1280,1024",
    "--no-first-run", "--no-default-browser-check",
    "--remote-debugging-port=0",
]


def wait_for(condition, what, deadline_s=DEADLINE_S):
    """Polls `condition` until it gives a true value, which it returns; fails at the deadline."""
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

    def __init__(self, url, target_id=None):
        self.ws = websocket.create_connection(url, timeout=DEADLINE_S, suppress_origin=True)
        self.target_id = target_id
        self.next_id = 0
        self.exceptions = []

    def call(self, method, **params):
        return self.call_together((method, params))[0]

    def call_together(self, *calls):
        """Sends the (method, params) calls all at once, none waiting for the one before, so
        that the page takes them in one go; returns their results in order."""
        first = self.next_id + 1
        for method, params in calls:
            self.next_id += 1
            self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        results = {}
        while len(results) < len(calls):
            message = json.loads(self.ws.recv())
            if message.get("method") == "Runtime.exceptionThrown":
                details = message["params"]["exceptionDetails"]
                self.exceptions.append(details.get("exception", {}).get("description")
                                       or details.get("text"))
            number = message.get("id")
            if number is not None and first <= number <= self.next_id:
                if "error" in message:
                    raise Failure("%s: %s" % (calls[number - first][0], message["error"]))
                results[number] = message["result"]
        return [results[number] for number in range(first, self.next_id + 1)]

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
        """Closes the tab, whose program would otherwise go on drawing unpaced."""
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": "Page.close", "params": {}}))
        self.ws.close()


def start_chromium(profile, log, ratio=1):
    """Chromium on a screen of `ratio` device pixels per CSS pixel. A page's viewport may be
    emulated at another size, but its ratio must be the screen's: an emulated ratio alone
    lays pages out in whole CSS pixels, which no real screen does."""
    with open(log, "w") as errors:
        browser = subprocess.Popen(
            ["chromium", *CHROMIUM_FLAGS, "--force-device-scale-factor=%s" % ratio,
             "--user-data-dir=" + profile, "about:blank"],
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


def stop_chromium(browser, profile):
    """Ends a browser start_chromium started, and removes its profile."""
    browser.terminate()
    try:
        browser.wait(timeout=DEADLINE_S)
    except subprocess.TimeoutExpired:
        browser.kill()
    shutil.rmtree(profile, ignore_errors=True)


def emulate_viewport(page, width, height, ratio, touch=False, phone=False):
    """The page's viewport: width x height CSS pixels at `ratio` (the screen's, see
    start_chromium); touch: a touch screen besides the mouse; phone: a phone's browser (its
    page viewport and zoom rules, held upright or turned as width and height say)."""
    upright = height >= width
    page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
              deviceScaleFactor=ratio, mobile=phone,
              screenOrientation={"type": "portraitPrimary" if upright else "landscapePrimary",
                                 "angle": 0 if upright else 90})
    page.call("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5)


def tabs(devtools_port, command, target_id=None):
    """The browser's tabs, as its DevTools HTTP commands handle them: "new" opens a blank tab
    in front of the others, in the same window, which hides them (their documents say
    hidden), and gives its target; "activate" brings a tab to the front, which shows it
    again; "close" closes one."""
    request = urllib.request.Request(
        "http://127.0.0.1:%d/json/%s" % (devtools_port, command)
        + ("?about:blank" if command == "new" else "/" + target_id),
        method="PUT" if command == "new" else "GET")
    with urllib.request.urlopen(request, timeout=DEADLINE_S) as reply:
        return json.load(reply) if command == "new" else reply.read()


def open_page(devtools_port, url, before_load=None, viewport=None, behind=False):
    """A new tab at `url`, with the DevTools session on it; viewport: emulate_viewport's
    arguments, set before the page loads; behind: the page loads as a link opened in a
    background tab, hidden behind another tab, whose target id is the page's `front_tab`."""
    target = tabs(devtools_port, "new")
    page = Page(target["webSocketDebuggerUrl"], target["id"])
    page.call("Runtime.enable")
    page.call("Page.enable")
    if before_load:
        page.call("Page.addScriptToEvaluateOnNewDocument", source=before_load)
    if viewport:
        emulate_viewport(page, *viewport)
    if behind:
        page.front_tab = tabs(devtools_port, "new")["id"]
        wait_for(lambda: page.evaluate("document.hidden"), "the tab behind another to be hidden")
    page.call("Page.navigate", url=url)
    return page
