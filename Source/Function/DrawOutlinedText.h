// Draws text in the current colour with a one-pixel black rim (the four direct neighbours)
// and leaves the colour white. Flags place it: 0 top-left at (X1, Y1), 1 centred on X1,
// 2 centred on Y1, 3 centred on both; other values draw at (0, 0).
#pragma once

#include <string_view>

int DrawOutlinedText(std::string_view Txt, int X1, int Y1, int Flags);
