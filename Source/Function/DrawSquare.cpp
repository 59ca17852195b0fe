/*
 * Draws a rectangle's outline as separate lines, leaving out the one edge that Flags 1 to 4 name.
 */
#include "Function/DrawSquare.h"

#include "Platform/Draw.h"

int DrawSquare(int X, int Y, int W, int H, int Flags) {
  using Platform::DrawLine;
  if (Flags < 0 || Flags > 4) return 0;
  const float x = static_cast<float>(X), y = static_cast<float>(Y);
  // The far edge is the last pixel inside: X 10 with W 5 ends at 14.
  const float right = static_cast<float>(X + W - 1), bottom = static_cast<float>(Y + H - 1);
  if (Flags != 1) DrawLine(x, y, right, y, true);            // top
  if (Flags != 2) DrawLine(x, bottom, right, bottom, true);  // bottom
  if (Flags != 3) DrawLine(x, y, x, bottom, true);           // left
  if (Flags != 4) DrawLine(right, y, right, bottom, true);   // right
  return 0;
}
