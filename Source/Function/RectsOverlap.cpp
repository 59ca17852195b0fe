#include "Function/RectsOverlap.h"

int RectsOverlap(int x0, int y0, int w0, int h0, int x2, int y2, int w2, int h2) {
  if (x0 > x2 + w2 - 1 || x0 + w0 - 1 < x2) return 0;
  if (y0 > y2 + h2 - 1 || y0 + h0 - 1 < y2) return 0;
  return 1;
}
