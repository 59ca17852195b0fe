"""Pictures for the browser check: Chromium's PNG screenshots and the canvas's own pictures,
the desktop's PPM pictures, and how far apart two are. Pictures are arrays of rows of RGB
pixels (numpy, from Debian's python3-numpy and python3-pil)."""

import base64
import io

import numpy
from PIL import Image


class Failure(Exception):
    """Something the check requires does not hold."""


def decode_png(data):
    """The RGB pixels of PNG bytes (alpha, where there is one, is left out)."""
    return numpy.asarray(Image.open(io.BytesIO(data)).convert("RGB"), dtype=numpy.int16)


def decode_data_url(url):
    return decode_png(base64.b64decode(url.split(",", 1)[1]))


def read_ppm(path):
    with Image.open(path) as picture:
        return numpy.asarray(picture.convert("RGB"), dtype=numpy.int16)


def save(picture, path):
    Image.fromarray(picture.astype(numpy.uint8)).save(path)


def largest_difference(a, b):
    """The largest difference of one channel between two pictures of the same size."""
    if a.shape != b.shape:
        raise Failure("pictures of %s and %s pixels" % (a.shape[1::-1], b.shape[1::-1]))
    return int(numpy.abs(a - b).max())


def blocks_of(picture, left, top, k, width, height):
    """The width x height picture shown at k device pixels per pixel from (left, top) of a
    screenshot: each k x k block must be of one colour, which is the pixel. None if not."""
    area = picture[top:top + height * k, left:left + width * k]
    if area.shape[:2] != (height * k, width * k):
        return None
    blocks = area.reshape(height, k, width, k, 3)
    if (blocks.max(axis=(1, 3)) != blocks.min(axis=(1, 3))).any():
        return None
    return blocks[:, 0, :, 0, :]


def scaled_down(picture, width, height):
    """The picture scaled smoothly to width x height (bilinear), as a browser shows it."""
    image = Image.fromarray(picture.astype(numpy.uint8))
    return numpy.asarray(image.resize((width, height), Image.BILINEAR), dtype=numpy.int16)
