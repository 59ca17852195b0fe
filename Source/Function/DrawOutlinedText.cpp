/*
 * Stamps the text four times in black, one pixel off each way, then once on top in the caller's
 * colour.
 */
#include "Function/DrawOutlinedText.h"

#include "Platform/Draw.h"

int DrawOutlinedText(std::string_view Txt, int X1, int Y1, int Flags) {
  using namespace Platform;
  int X = 0, Y = 0;
  const bool centreX = Flags == 1 || Flags == 3, centreY = Flags == 2 || Flags == 3;
  if (Flags >= 0 && Flags <= 3) {
    // The 2 is the rim's pixel on either side: text 20 wide centred on 100 starts at 89.
    X = centreX ? X1 - (TextWidth(Txt) + 2) / 2 : X1;
    Y = centreY ? Y1 - (TextHeight(Txt) + 2) / 2 : Y1;
  }
  int R = 0, G = 0, B = 0;
  GetColor(R, G, B);
  SetColor(0, 0, 0);
  const float x = static_cast<float>(X), y = static_cast<float>(Y);
  DrawText(Txt, x + 1, y);
  DrawText(Txt, x - 1, y);
  DrawText(Txt, x, y - 1);
  DrawText(Txt, x, y + 1);
  SetColor(R, G, B);
  DrawText(Txt, x, y);
  SetColor(255, 255, 255);
  return 0;
}
