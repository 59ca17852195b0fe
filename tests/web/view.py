"""The canvas as the page shows it, in one viewport: where it is, how it is scaled, where a
program pixel is for the pointer, and its pictures (the program's own, and what the screen
shows of it)."""

import base64
import math

from devtools import wait_for
from pictures import (Failure, blocks_of, decode_data_url, decode_png, largest_difference,
                      scaled_down)

WIDTH, HEIGHT = 1024, 768  # the program's picture
SMOOTH_MEAN = 2.0  # mean levels between a smoothly scaled-down picture and ours scaled alike
EPSILON = 0.1  # device pixels: layout keeps lengths to a 64th of a CSS pixel

LAYOUT = """(() => {
    const canvas = document.querySelector('canvas'), box = canvas.getBoundingClientRect();
    const status = document.getElementById('status').getBoundingClientRect();
    const root = document.documentElement, style = getComputedStyle(canvas);
    return {ratio: window.devicePixelRatio, viewW: root.clientWidth, viewH: root.clientHeight,
            left: box.left, top: box.top, width: box.width, height: box.height,
            statusTop: status.top, statusBottom: status.bottom,
            scrollW: root.scrollWidth, scrollH: root.scrollHeight,
            rendering: style.imageRendering, touchAction: style.touchAction};
  })()"""

# The program's picture as it presents a frame: the drawing buffer is read within the frame,
# before the browser composites it (and may clear it).
FRAME_PICTURE = """new Promise((resolve) => {
    const presented = Module.framePresented;
    Module.framePresented = () => {
      Module.framePresented = presented;
      const picture = document.querySelector('canvas').toDataURL('image/png');
      presented();
      resolve(picture);
    };
  })"""


class View:
    def __init__(self, page):
        self.page = page
        self.facts = self.check_layout()

    def check_layout(self):
        """The page's layout facts, when they hold: the whole picture and the status line in
        the viewport, no scrolling, and the picture at the largest whole number k of device
        pixels per program pixel that fits, on whole device pixels, pixelated; or, where not
        even k = 1 fits, as large as fits, smooth. Raises Failure naming what does not."""
        f = self.page.evaluate(LAYOUT)
        ratio, wrong = f["ratio"], []
        room_h = f["viewH"] - (f["statusBottom"] - f["statusTop"])
        k = math.floor(min(f["viewW"] * ratio / WIDTH, room_h * ratio / HEIGHT))
        near = lambda a, b: abs(a - b) * ratio < EPSILON
        if f["left"] < -EPSILON or f["left"] + f["width"] > f["viewW"] + EPSILON:
            wrong.append("the picture is not all within the width")
        if f["top"] < -EPSILON or f["statusTop"] < f["top"] + f["height"] - EPSILON \
                or f["statusBottom"] > f["viewH"] + EPSILON:
            wrong.append("the picture and the status line below it are not all within the height")
        if f["scrollW"] > f["viewW"] or f["scrollH"] > f["viewH"]:
            wrong.append("the page scrolls")
        if f["touchAction"] != "none":
            wrong.append("touch-action %s over the canvas" % f["touchAction"])
        if k >= 1:
            if not (near(f["width"] * ratio / k, WIDTH) and near(f["height"] * ratio / k, HEIGHT)):
                wrong.append("not shown at %d device pixels per pixel" % k)
            if not (near(f["left"] * ratio, round(f["left"] * ratio))
                    and near(f["top"] * ratio, round(f["top"] * ratio))):
                wrong.append("corner off whole device pixels")
            if f["rendering"] != "pixelated":
                wrong.append("image-rendering %s" % f["rendering"])
        else:
            if not near(f["width"], f["height"] * WIDTH / HEIGHT) or not (
                    near(f["width"], f["viewW"]) or near(f["height"], room_h)):
                wrong.append("scaled down, but not as large as fits")
            if f["rendering"] == "pixelated":
                wrong.append("scaled down, but pixelated")
        if wrong:
            raise Failure("the page at %gx%g, ratio %g: %s (layout %s)"
                          % (f["viewW"], f["viewH"], ratio, "; ".join(wrong), f))
        self.k = k if k >= 1 else None
        return f

    def follow(self, what):
        """Waits until the layout holds again after a change of viewport."""
        why = []

        def holds():
            try:
                self.facts = self.check_layout()
                return True
            except Failure as failure:
                why[:] = [str(failure)]
                return False
        try:
            wait_for(holds, "the page to fit " + what)
        except Failure:
            raise Failure("the page did not follow to %s: %s" % (what, why[0]))
        return self.facts

    def point(self, x, y):
        """The CSS position of program pixel (x, y)'s centre."""
        f = self.facts
        return (f["left"] + (x + 0.5) * f["width"] / WIDTH,
                f["top"] + (y + 0.5) * f["height"] / HEIGHT)

    def picture(self, screen=True):
        """The program's picture; with screen, also checks that the screen shows it as it
        must: k x k blocks of exactly its pixels, or where scaled down, close to it scaled
        down smoothly. Raises Failure where it does not."""
        program = decode_data_url(self.page.evaluate(FRAME_PICTURE))
        if screen:
            self.check_screen(program)
        return program

    def check_screen(self, program):
        shot = self.page.call("Page.captureScreenshot", format="png", optimizeForSpeed=True)
        screen = decode_png(base64.b64decode(shot["data"]))
        f, ratio = self.facts, self.facts["ratio"]
        left, top = round(f["left"] * ratio), round(f["top"] * ratio)
        if self.k:
            shown = blocks_of(screen, left, top, self.k, WIDTH, HEIGHT)
            if shown is None:
                raise Failure("on the screen at ratio %g the picture is not in %d x %d blocks"
                              % (ratio, self.k, self.k))
            if largest_difference(shown, program):
                raise Failure("on the screen at ratio %g the picture differs from the program's"
                              " (%d levels)" % (ratio, largest_difference(shown, program)))
        else:
            w, h = round(f["width"] * ratio), round(f["height"] * ratio)
            shown = screen[top:top + h, left:left + w]
            mean = abs(shown - scaled_down(program, w, h)).mean()
            if mean > SMOOTH_MEAN:
                raise Failure("on the screen, scaled down to %dx%d, the picture is %.1f levels"
                              " from the program's scaled alike" % (w, h, mean))
