// The steps every interface type shares when it renders a look at start-up.
//
// A look is drawn on the back buffer cleared to the key colour magenta, with its top-left at
// the buffer's top-left pixel; magenta pixels become transparent when it is captured. These
// helpers draw in the current drawing state and leave the colour white.
#pragma once

#include "Platform/Image.h"

namespace UIShape {

// Starts drawing a look: the back buffer is cleared to the key colour.
void BeginLook();
// Ends a look: the clear colour goes back to the program's and the back buffer is cleared.
void EndLook();

// A 1 x 2 intensity image, top grey over bottom grey: stretched under a tint colour it
// shades from the tint at the top to bottom/top of it at the bottom.
Platform::Ref<Platform::TImage> Gradient(int top, int bottom);
// Plots the key colour over the four corner pixels of the rectangle (X, Y, W, H).
void ClipCorners(int X, int Y, int W, int H);
// The back buffer's rectangle (0, 0, W, H) as an image, magenta turned transparent; Null
// when W or H is below 1. A look larger than the back buffer is cut to it.
Platform::Ref<Platform::TImage> Capture(int W, int H);

}  // namespace UIShape
