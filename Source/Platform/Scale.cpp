/*
 * Turns requests, display factors and room into scales from 1 to SCALE_MAX, so a picture too large
 * for its space stays at 1 rather than shrinking. PlacementOn's offset and scale are what
 * PictureCoordinate undoes, one axis at a time.
 */
#include "Platform/Scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Platform {

bool IsStraight(const TPlacement& p, TSize picture) {
  return p.scale == 1 && p.x == 0 && p.y == 0 && p.surface == picture;
}

int ScaleForFactor(double factor) {
  if (!(factor > 0)) return 1;  // also NaN
  // Capped before the cast, since a huge or infinite factor would not fit an int.
  const double nearest = std::floor(std::min(factor, double(SCALE_MAX)) + 0.5);
  return std::clamp(static_cast<int>(nearest), 1, SCALE_MAX);
}

int ScaleThatFits(int wanted, TSize picture, TSize frame, TSize usable) {
  int n = std::clamp(wanted, 1, SCALE_MAX);
  if (usable.width <= 0 || usable.height <= 0) return n;
  // 64-bit products: a picture's size times n cannot overflow whatever the caller passes.
  const auto fits = [&](int k) {
    // The frame is added after the product because it does not grow with the scale.
    return std::int64_t(picture.width) * k + frame.width <= usable.width &&
           std::int64_t(picture.height) * k + frame.height <= usable.height;
  };
  while (n > 1 && !fits(n)) --n;
  return n;
}

TPlacement PlacementOn(TSize surface, TSize picture) {
  int n = 1;
  if (picture.width > 0 && picture.height > 0)
    n = std::clamp(std::min(surface.width / picture.width, surface.height / picture.height), 1,
                   SCALE_MAX);
  // A surface smaller than the picture would give a negative offset; 0 keeps the top left visible.
  const int x = std::max(0, (surface.width - picture.width * n) / 2);
  const int y = std::max(0, (surface.height - picture.height * n) / 2);
  return {n, x, y, surface};
}

int PictureCoordinate(int surface, int offset, int scale) {
  const long long d = static_cast<long long>(surface) - offset;
  const long long n = std::max(scale, 1);
  // Plain division rounds towards zero, so negatives round up their magnitude: at n = 2, d = -1
  // gives -1 and -3 gives -2.
  return static_cast<int>(d >= 0 ? d / n : -((-d + n - 1) / n));
}

bool ParseScale(std::string_view text, int& n) {
  // Two digits allow "08" and rule out overflow.
  if (text.empty() || text.size() > 2) return false;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > SCALE_MAX) return false;
  n = value;
  return true;
}

}  // namespace Platform
