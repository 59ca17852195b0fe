// The colours the interface is drawn with, and the shading of its two-pixel gradients.
//
// A shaded rectangle is a 1 x 2 grey image (255 over 195) stretched over it with bilinear
// filtering under a tint: the top quarter shows the full tint, the bottom quarter 195/255 of
// it, the half between ramps linearly. Shade() gives the colour of one row of such a
// rectangle; checks on ramp rows allow a few units for the filter's rounding.
#pragma once

#include "Screenshot.h"

namespace e2e {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWindowTint{147, 172, 206};    // window body and title bar
constexpr Rgb kPanelTint{182, 199, 222};     // a window's inner panel
constexpr Rgb kTitleText{207, 218, 233};     // window titles
constexpr Rgb kButtonNormal{147, 172, 206};  // button face, normal look
constexpr Rgb kButtonHover{207, 218, 233};   // button face under the pointer
constexpr Rgb kButtonPressed{55, 55, 110};   // pressed face, shaded the other way up
constexpr Rgb kButtonCaption{205, 217, 233};
constexpr Rgb kBarBackground{112, 146, 190};
constexpr Rgb kFieldFace{181, 198, 221};  // text input face and progress-bar fill

constexpr int kShaded = 3;  // tolerance on shaded pixels

// Row `row` of a rectangle `height` rows high shaded from tint at the top down to 195/255 of
// it; inverted shades from the dark end up.
inline Rgb Shade(Rgb tint, int row, int height, bool inverted = false) {
  double v = (row + 0.5) / height;
  if (inverted) v = 1.0 - v;
  double t = v <= 0.25 ? 0.0 : v >= 0.75 ? 1.0 : (v - 0.25) / 0.5;
  return Scale(tint, 1.0 - t * (60.0 / 255.0));
}

}  // namespace e2e
