#include "Pixels.h"

#include <cmath>
#include <cstdlib>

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
