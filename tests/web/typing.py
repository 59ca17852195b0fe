"""The typing check: the Lobby's page (examples/lobby) in headless Chromium, typed into as a
player's browser types, against the desktop build's pictures for the same input.

    typing.py BUILD_WEB REFERENCE_TOOL OUT_DIR

Plays typing.txt on the page and on the desktop build (REFERENCE_TOOL, lobby_web_reference):
text committed with no key (DevTools' Input.insertText, as an input method or an emoji
keyboard commits), a composition drawn at the caret (Input.imeSetComposition), letters typed
on a desktop keyboard (each once, though both the keys and the page's text element hear
them), a phone keyboard's Backspace and Enter (key code 229 and an edit of the text element),
copy into the system's clipboard and paste from it (the clipboard permission granted through
DevTools). Every picture within TOLERANCE levels of the desktop's. Besides: the text element
has the focus exactly while a field does; a finger lifted on a field focuses it at once,
within the touch, as a phone needs to show its keyboard, and one lifted elsewhere does not;
Escape ends the program. Leaves the pictures in OUT_DIR; exits 0 when everything holds.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import urllib.request

import websocket

import serve
from check import SETTLE_FRAMES, DESKTOP, Mouse, first_frame, judge
from devtools import DEADLINE_S, Page, open_page, start_chromium, stop_chromium, wait_for
from pictures import Failure, largest_difference, read_ppm, save
from view import View

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "typing.txt")
NAME_FIELD, AWAY = (160, 84), (700, 600)  # as typing.txt: the name field, and no widget

# The keys the script names: DevTools' key, code and Windows key code for each.
KEYS = {"enter": ("Enter", "Enter", 13), "backspace": ("Backspace", "Backspace", 8),
        "end": ("End", "End", 35), "home": ("Home", "Home", 36)}
KEYS.update({c: (c, "Key" + c.upper(), ord(c.upper())) for c in "acvx"})
PHONE_EDITS = {"backspace": "deleteBackward", "enter": "insertNewline"}
CTRL = 2  # DevTools' modifier bit


def steps():
    with open(SCRIPT, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#")[0].rstrip("\n")
            words = line.split()
            if words:
                # The text after the step's words, as the reference reads it.
                rest = line.split(" ", {"compose": 2}.get(words[0], 1))
                yield number, words, rest[-1] if len(rest) > 1 else ""


def key_event(kind, name, modifiers=0, text=None):
    key, code, vk = KEYS[name]
    event = dict(type=kind, key=key, code=code, windowsVirtualKeyCode=vk, modifiers=modifiers)
    if text:
        event.update(text=text, unmodifiedText=text)
    return ("Input.dispatchKeyEvent", event)


def area_focused(page):
    return page.evaluate("document.activeElement === Module.typing.area")


def play(page, view, reference, out_dir):
    """Plays the script; returns each picture's largest difference from the desktop's."""
    mouse, pointer = Mouse(page, view), (0, 0)
    differences = {}
    for number, words, rest in steps():
        step = words[0]
        if step == "shot":
            name = words[1]
            program = view.picture(screen=False)
            save(program, os.path.join(out_dir, name + ".png"))
            differences[name] = largest_difference(
                program, read_ppm(os.path.join(reference, name + ".ppm")))
            print("typing %-12s largest difference %d" % (name, differences[name]), flush=True)
            continue
        if step == "move":
            pointer = (int(words[1]), int(words[2]))
            mouse.move(pointer)
        elif step == "press":
            mouse.press(pointer)
        elif step == "release":
            mouse.release(pointer)
        elif step == "text":
            page.call("Input.insertText", text=rest)
        elif step == "compose":
            before = "".join(list(rest)[:int(words[1])])  # its code points, in UTF-16 units
            cursor = len(before.encode("utf-16-le")) // 2
            page.call("Input.imeSetComposition", text=rest, selectionStart=cursor,
                      selectionEnd=cursor)
        elif step == "keys":
            for c in rest:
                KEYS.setdefault(c, (c, "Key" + c.upper(), ord(c.upper())))
                page.call_together(key_event("keyDown", c, text=c), key_event("keyUp", c))
        elif step == "tap":
            page.call_together(key_event("rawKeyDown", words[1]), key_event("keyUp", words[1]))
        elif step == "ctrl":
            control = dict(key="Control", code="ControlLeft", windowsVirtualKeyCode=17)
            page.call_together(
                ("Input.dispatchKeyEvent", dict(type="rawKeyDown", modifiers=CTRL, **control)),
                key_event("rawKeyDown", words[1], CTRL), key_event("keyUp", words[1], CTRL),
                ("Input.dispatchKeyEvent", dict(type="keyUp", **control)))
        elif step == "phone":
            # What a phone's keyboard sends: a key the page cannot name, and the edit itself.
            unnamed = dict(key="Unidentified", code="", windowsVirtualKeyCode=229)
            page.call_together(
                ("Input.dispatchKeyEvent", dict(type="rawKeyDown",
                                                commands=[PHONE_EDITS[words[1]]], **unnamed)),
                ("Input.dispatchKeyEvent", dict(type="keyUp", **unnamed)))
        elif step == "clipboard":
            page.evaluate("navigator.clipboard.writeText(%s)" % json.dumps(rest))
        elif step == "key" and words[1] == "27":
            page.call_together(
                ("Input.dispatchKeyEvent", dict(type="rawKeyDown", key="Escape", code="Escape",
                                                windowsVirtualKeyCode=27)),
                ("Input.dispatchKeyEvent", dict(type="keyUp", key="Escape", code="Escape",
                                                windowsVirtualKeyCode=27)))
            wait_for(lambda: page.evaluate("Module.exitStatus") is not None, "the program's end")
            if page.evaluate("Module.exitStatus") != 0:
                raise Failure("Escape ended the program with status %r"
                              % page.evaluate("Module.exitStatus"))
            continue
        else:
            raise Failure("typing.txt:%d: not a step: %s" % (number, " ".join(words)))
        page.frames_after(SETTLE_FRAMES)
        check_after(page, number, words)
    return differences


def check_after(page, number, words):
    """What the page must show besides pictures after some steps."""
    if words[0] == "release":
        typing = page.evaluate("Module.typing.on")
        if area_focused(page) != typing:
            raise Failure("typing.txt:%d: text input %s, but the text element %s the focus"
                          % (number, "on" if typing else "off",
                             "has" if not typing else "has not"))
    if words[:2] == ["ctrl", "c"]:
        # The page writes to the clipboard as the browser lets it: in a while, not at once.
        seen = []

        def copied():
            seen[:] = [page.evaluate("navigator.clipboard.readText()")]
            return seen[0] == "hello"
        try:
            wait_for(copied, "Ctrl+C to put 'hello' in the system's clipboard")
        except Failure:
            raise Failure("Ctrl+C left %r in the system's clipboard, not 'hello'"
                          % (seen or [None])[0])
        print("typing: Ctrl+C put 'hello' in the system's clipboard")


def check_touch(devtools_port, url):
    """A finger lifted on a field focuses the text element within the touch itself (before
    the program's next frame could), and one lifted away from every field does not. A finger
    held on a field while the program gives the field the focus (outside the touch) focuses
    the element again as it lifts, within the touch."""
    page = open_page(devtools_port, url, viewport=(*DESKTOP, True, False))
    try:
        page.call("Emulation.setFocusEmulationEnabled", enabled=True)
        first_frame(page)
        view = View(page)
        page.frames_after(SETTLE_FRAMES)

        def tap(point, held):
            """The finger's lift; held: the program's frames first take the press in."""
            x, y = view.point(*point)
            touch = [{"x": x, "y": y, "id": 1, "radiusX": 1, "radiusY": 1, "force": 1}]
            page.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=touch)
            if held:
                page.frames_after(SETTLE_FRAMES)
            page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
            return page.evaluate("[Module.typing.touchFocuses, document.activeElement === "
                                 "Module.typing.area]")

        def leave():
            if tap(AWAY, False)[0] != focuses:
                raise Failure("a finger lifted away from every field focused the text element")
            wait_for(lambda: not page.evaluate("Module.typing.on"), "text input to go off")
            page.frames_after(SETTLE_FRAMES)
            if area_focused(page):
                raise Failure("no field has the focus, but the text element kept it")

        focuses = 0
        leave()
        for held in (False, True):
            focuses += 1
            lifted = tap(NAME_FIELD, held)
            if lifted != [focuses, True]:
                raise Failure("a finger %s on a field did not focus the text element within the "
                              "touch (focuses within touches, the element focused: %r)"
                              % ("held" if held else "lifted", lifted))
            wait_for(lambda: page.evaluate("Module.typing.on"), "the field's text input")
            page.frames_after(SETTLE_FRAMES)
            if not area_focused(page):
                raise Failure("the field took the touch, but the text element lost the focus")
            leave()
        print("typing: a finger lifted on a field focused the text element within the touch, "
              "also when held while the program focused the field")
    finally:
        page.close()


def grant_clipboard(devtools_port, origin):
    """Grants the page's origin the clipboard, as a player would when asked; the grant lasts
    while the session that made it stays open, which is returned."""
    with urllib.request.urlopen("http://127.0.0.1:%d/json/version" % devtools_port,
                                timeout=DEADLINE_S) as reply:
        browser = Page(json.load(reply)["webSocketDebuggerUrl"])
    browser.call("Browser.grantPermissions", origin=origin,
                 permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
    return browser


def main():
    build_web, tool, out_dir = (os.path.abspath(arg) for arg in sys.argv[1:4])
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(out_dir)
    reference = os.path.join(out_dir, "desktop")
    os.makedirs(reference)
    server, address = serve.start(build_web)
    url = address + "examples/lobby/index.html"
    profile = tempfile.mkdtemp(prefix="varnel-chromium-")
    browser = None
    try:
        subprocess.run([tool, SCRIPT, reference], check=True, timeout=300,
                       env=dict(os.environ, SDL_VIDEODRIVER="offscreen"))
        browser, devtools_port = start_chromium(profile, os.path.join(out_dir, "chromium.log"))
        grant = grant_clipboard(devtools_port, address.rstrip("/"))
        page = open_page(devtools_port, url, viewport=(*DESKTOP, False, False))
        page.call("Emulation.setFocusEmulationEnabled", enabled=True)
        first_frame(page)
        view = View(page)
        page.frames_after(SETTLE_FRAMES)
        differences = play(page, view, reference, out_dir)
        if page.exceptions:
            raise Failure("uncaught in the page: %s" % page.exceptions)
        page.close()
        check_touch(devtools_port, url)
        grant.ws.close()
        judge(differences, "typing check")
        return 0
    except (Failure, subprocess.CalledProcessError, OSError, websocket.WebSocketException) as e:
        print("typing check FAILED: %s (pictures in %s)" % (e, out_dir), file=sys.stderr)
        return 1
    finally:
        if browser:
            stop_chromium(browser, profile)
        server.shutdown()


if __name__ == "__main__":
    sys.exit(main())
