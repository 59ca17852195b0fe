/*
 * Turns a binary PPM picture into 8-bit RGB samples, stored row by row, and compares single pixels
 * with the colours a test expects. FromPpm reads the header, checks the length and brings each
 * sample to the range 0 to 255. Matches and Shows then read pixels through At, which answers (-1,
 * -1, -1) outside the picture. Blend and Scale work out expected colours with the same rounding to
 * the nearest level.
 */
#include "Screenshot.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace e2e {

std::string ToString(Rgb colour) {
  return "(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
         std::to_string(colour.b) + ")";
}

// alpha is the share of a: black over white at 0.5 gives 127.5 per channel, which lround takes to
// 128.
Rgb Blend(Rgb a, Rgb b, double alpha) {
  auto mix = [alpha](int top, int bottom) {
    return static_cast<int>(std::lround(top * alpha + bottom * (1.0 - alpha)));
  };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

Rgb Scale(Rgb colour, double factor) {
  auto scale = [factor](int c) { return static_cast<int>(std::lround(c * factor)); };
  return {scale(colour.r), scale(colour.g), scale(colour.b)};
}

namespace {

// Reads the next header number of a PPM, skipping white space and comments.
int HeaderNumber(std::string_view ppm, std::size_t& pos) {
  for (;;) {
    while (pos < ppm.size() && std::isspace(static_cast<unsigned char>(ppm[pos]))) ++pos;
    if (pos < ppm.size() && ppm[pos] == '#') {
      while (pos < ppm.size() && ppm[pos] != '\n') ++pos;
      // Back to the white space, since another comment may follow.
      continue;
    }
    break;
  }
  int value = 0;
  std::size_t start = pos;
  // The bound stops the number at 999999 at most, so it cannot overflow an int.
  while (pos < ppm.size() && std::isdigit(static_cast<unsigned char>(ppm[pos])) && value < 100000)
    value = value * 10 + (ppm[pos++] - '0');
  if (pos == start) throw std::runtime_error("malformed PPM header");
  return value;
}

}  // namespace

Screenshot Screenshot::FromPpm(std::string_view ppm) {
  if (ppm.substr(0, 2) != "P6") throw std::runtime_error("not a binary PPM picture");
  std::size_t pos = 2;
  Screenshot shot;
  shot.width_ = HeaderNumber(ppm, pos);
  shot.height_ = HeaderNumber(ppm, pos);
  int maxval = HeaderNumber(ppm, pos);
  if (shot.width_ < 1 || shot.height_ < 1 || maxval < 1 || maxval > 65535)
    throw std::runtime_error("unsupported PPM picture");
  ++pos;  // the single white-space byte before the samples
  int bytes = maxval > 255 ? 2 : 1;
  std::size_t samples = static_cast<std::size_t>(shot.width_) * shot.height_ * 3;
  // Checked before the resize, so a header that promises more than the data holds allocates
  // nothing. Bytes after the samples are ignored.
  if (ppm.size() < pos + samples * bytes) throw std::runtime_error("truncated PPM picture");
  shot.rgb_.resize(samples);
  for (std::size_t i = 0; i < samples; ++i) {
    const auto* p = reinterpret_cast<const unsigned char*>(ppm.data() + pos + i * bytes);
    // Two-byte samples come with the high byte first.
    int value = bytes == 2 ? (p[0] << 8 | p[1]) : p[0];
    // Adding maxval / 2 rounds to the nearest level: 32768 of 65535 becomes 128.
    shot.rgb_[i] = static_cast<unsigned char>((value * 255 + maxval / 2) / maxval);
  }
  return shot;
}

Rgb Screenshot::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {-1, -1, -1};
  const unsigned char* p = rgb_.data() + (static_cast<std::size_t>(y) * width_ + x) * 3;
  return {p[0], p[1], p[2]};
}

void Screenshot::Save(const std::string& path) const {
  std::ofstream file(path, std::ios::binary);
  file << "P6\n" << width_ << ' ' << height_ << "\n255\n";
  file.write(reinterpret_cast<const char*>(rgb_.data()), static_cast<std::streamsize>(rgb_.size()));
}

bool Matches(const Screenshot& shot, const PixelCheck& check) {
  Rgb seen = shot.At(check.x, check.y);
  // Without this, the -1 of a pixel outside the picture would pass for black at a tolerance of 1
  // or more.
  if (seen.r < 0) return false;
  return std::abs(seen.r - check.colour.r) <= check.tolerance &&
         std::abs(seen.g - check.colour.g) <= check.tolerance &&
         std::abs(seen.b - check.colour.b) <= check.tolerance;
}

::testing::AssertionResult Shows(const Screenshot& shot, const Look& look) {
  // Collects every miss instead of stopping at the first; an empty look succeeds.
  std::string wrong;
  for (const PixelCheck& check : look) {
    if (Matches(shot, check)) continue;
    wrong += "\n  " + std::string(check.what) + " at (" + std::to_string(check.x) + ", " +
             std::to_string(check.y) + "): expected " + ToString(check.colour) + " +-" +
             std::to_string(check.tolerance) + ", shows " + ToString(shot.At(check.x, check.y));
  }
  if (wrong.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the window shows other pixels:" << wrong;
}

}  // namespace e2e
