#include "Function/RectsOverlap.h"

#include <cstdint>

int RectsOverlap(int x0, int y0, int w0, int h0, int x2, int y2, int w2, int h2) {
  // In 64 bits, so that rectangles near the ends of the Int range do not wrap into others.
  using I = std::int64_t;
  if (x0 > I{x2} + w2 - 1 || I{x0} + w0 - 1 < x2) return 0;
  if (y0 > I{y2} + h2 - 1 || I{y0} + h0 - 1 < y2) return 0;
  return 1;
}
