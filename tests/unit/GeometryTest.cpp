// Rectangle overlap on inclusive pixel ranges.
#include <gtest/gtest.h>

#include "Function/RectsOverlap.h"

// Checks RectsOverlap against fixed cases, edge by edge: a rectangle 10 wide at 0 ends at pixel 9,
// so one starting at 9 overlaps and one starting at 10 does not. A width of 0 at x 5 still counts
// as overlapping.
TEST(RectsOverlap, SharingOnePixelOverlapsAndTouchingDoesNot) {
  struct Case {
    int x0, y0, w0, h0, x2, y2, w2, h2, expected;
  };
  const Case cases[] = {
      {0, 0, 10, 10, 9, 9, 5, 5, 1},  {0, 0, 10, 10, 10, 0, 5, 5, 0},
      {0, 0, 10, 10, 0, 10, 5, 5, 0}, {10, 0, 5, 5, 0, 0, 10, 10, 0},
      {5, 0, 0, 1, 0, 0, 10, 10, 1},  {20, 20, 1, 1, 0, 0, 10, 10, 0},
      {-5, -5, 6, 6, 0, 0, 1, 1, 1},  {-5, -5, 5, 5, 0, 0, 1, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RectsOverlap(c.x0, c.y0, c.w0, c.h0, c.x2, c.y2, c.w2, c.h2), c.expected)
        << c.x0 << "," << c.y0 << "," << c.w0 << "," << c.h0 << " vs " << c.x2 << "," << c.y2 << ","
        << c.w2 << "," << c.h2;
}

// The loop runs two pixels past either edge, so 9 and 15 must miss.
TEST(RectsOverlap, OnePixelRectangleIsThePointerTest) {
  // (10, 10, 5, 5) holds x and y from 10 to 14.
  for (int p = 8; p <= 16; ++p)
    EXPECT_EQ(RectsOverlap(p, 12, 1, 1, 10, 10, 5, 5), p >= 10 && p <= 14 ? 1 : 0) << p;
}
