// Packs a colour into one Int: alpha, red, green and blue from the top byte down. The
// components are not masked: out-of-range bits are Or-ed into their neighbours.
#pragma once

int GenRgb(int red, int green, int blue, int alpha);
