// 1 when the rectangles (x0, y0, w0, h0) and (x2, y2, w2, h2) share at least one pixel,
// else 0. Rectangles that only touch do not overlap.
#pragma once

int RectsOverlap(int x0, int y0, int w0, int h0, int x2, int y2, int w2, int h2);
