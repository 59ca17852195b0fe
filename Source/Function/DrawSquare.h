// The one-pixel outline of the rectangle (X, Y, W, H) in the current colour. Flags choose
// the edges: 0 all four, 1 no top, 2 no bottom, 3 no left, 4 no right; others draw nothing.
// Sizes below 1 are not special: the far edge then lies before X or Y.
#pragma once

int DrawSquare(int X, int Y, int W, int H, int Flags);
