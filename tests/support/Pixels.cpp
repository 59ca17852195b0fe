#include "Pixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb PixelOf(const Platform::Ref<Platform::TPixmap>& pixmap, int x, int y) {
  const auto c = static_cast<unsigned>(Platform::ReadPixel(pixmap, x, y));
  return {int(c >> 16 & 255), int(c >> 8 & 255), int(c & 255)};
}

int AlphaOf(const Platform::Ref<Platform::TPixmap>& pixmap, int x, int y) {
  return int(static_cast<unsigned>(Platform::ReadPixel(pixmap, x, y)) >> 24);
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

Rgb Tinted(const Rgb& tint, int grey) {
  auto mul = [grey](int c) { return int(std::lround(c * grey / 255.0)); };
  return {mul(tint.r), mul(tint.g), mul(tint.b)};
}

Rgb Mix(const Rgb& front, const Rgb& back) {
  auto half = [](int f, int b) { return (f + b + 1) / 2; };
  return {half(front.r, back.r), half(front.g, back.g), half(front.b, back.b)};
}

int ShadeGrey(int row, int height) {
  // The two texel centres sit at a quarter and three quarters of the height.
  const double t = std::clamp((row + 0.5 - height / 4.0) / (height / 2.0), 0.0, 1.0);
  return static_cast<int>(std::lround(255 - 60 * t));
}

namespace {
// The pixels of the images last asked about: reading them back once serves a whole sweep,
// also one that takes turns between a look and the looks that cover it (a cache of one
// image would read each of them back again for every pixel).
const std::vector<std::uint8_t>& PixelsOf(const Platform::Ref<Platform::TImage>& image) {
  struct Entry {
    std::weak_ptr<Platform::TImage> image;
    std::vector<std::uint8_t> pixels;
  };
  static std::array<Entry, 8> recent;
  static std::size_t next = 0;
  for (Entry& entry : recent) {
    if (entry.image.lock() == image) return entry.pixels;
    // What an image that is gone left here is let go (its pixels, and the block a weak
    // reference keeps of it): a long run's heap stays level.
    if (entry.image.expired()) entry = Entry{};
  }
  Entry& entry = recent[next++ % recent.size()];
  entry.pixels = image->Pixels();
  entry.image = image;
  return entry.pixels;
}
}  // namespace

Rgb ImageRgb(const Platform::Ref<Platform::TImage>& image, int x, int y) {
  const auto& p = PixelsOf(image);
  const std::size_t i = (static_cast<std::size_t>(y) * image->Width() + x) * 4;
  return {p[i], p[i + 1], p[i + 2]};
}

int ImageAlpha(const Platform::Ref<Platform::TImage>& image, int x, int y) {
  return PixelsOf(image)[(static_cast<std::size_t>(y) * image->Width() + x) * 4 + 3];
}

void Mismatches::Colour(int x, int y, const Rgb& got, const Rgb& want, int tolerance) {
  if (Near(got, want, tolerance)) return;
  std::ostringstream what;
  what << got << " instead of " << want;
  if (tolerance) what << " +-" << tolerance;
  Add(x, y, what.str());
}

void Mismatches::Alpha(int x, int y, int got, int want) {
  if (got == want) return;
  Add(x, y, "alpha " + std::to_string(got) + " instead of " + std::to_string(want));
}

void Mismatches::Add(int x, int y, const std::string& what) {
  if (++count_ <= 8)
    details_ += "\n  (" + std::to_string(x) + ", " + std::to_string(y) + "): " + what;
}
