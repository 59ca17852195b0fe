// Pixel checks for rendering tests: colours read back from the back buffer.
#pragma once

#include <ostream>
#include <string>

#include "Platform/Image.h"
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
// Half of `front` over `back`: drawing at alpha 0.5.
Rgb Mix(const Rgb& front, const Rgb& back);
// The grey level of row `row` of the two-pixel gradient (255 over 195) stretched over
// `height` rows: the top quarter 255, the bottom quarter 195, a linear ramp between.
int ShadeGrey(int row, int height);

// The colour and the alpha of pixel (x, y) of an image.
Rgb ImageRgb(const Platform::Ref<Platform::TImage>& image, int x, int y);
int ImageAlpha(const Platform::Ref<Platform::TImage>& image, int x, int y);

// Collects the pixels that differ from what a picture should show; the failure message names
// how many and the first few.
class Mismatches {
 public:
  void Colour(int x, int y, const Rgb& got, const Rgb& want, int tolerance = 0);
  void Alpha(int x, int y, int got, int want);
  int Count() const { return count_; }
  const std::string& Details() const { return details_; }

 private:
  void Add(int x, int y, const std::string& what);
  int count_ = 0;
  std::string details_;
};
