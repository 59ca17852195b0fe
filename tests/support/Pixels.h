// Pixel checks for rendering tests: colours read back from the back buffer.
#pragma once

#include <ostream>

#include "Platform/Pixmap.h"

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);

// The colour of pixel (x, y) of a pixmap (any format).
Rgb PixelOf(const Platform::Ref<Platform::TPixmap>& pixmap, int x, int y);
// The alpha of pixel (x, y) of an RGBA pixmap.
int AlphaOf(const Platform::Ref<Platform::TPixmap>& pixmap, int x, int y);
// True when every component differs by at most `tolerance`.
bool Near(const Rgb& a, const Rgb& b, int tolerance);
// The component-wise product of a tint and a grey level, as the renderer computes it.
Rgb Tinted(const Rgb& tint, int grey);
