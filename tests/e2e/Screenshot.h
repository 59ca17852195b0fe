// Screenshots of the program's window and the pixel checks made on them.
//
// A Screenshot is the window's client area (or the whole screen) as 8-bit RGB, top row first,
// read from the binary PPM that ImageMagick writes. A Look is a list of pixel expectations;
// Shows() checks all of them and names every pixel that differs, with what it shows instead.
// Reading outside the picture yields an impossible colour (-1, -1, -1), which matches nothing.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace e2e {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

std::string ToString(Rgb colour);
// Mixes a over b as source-over blending with the given opacity of a does.
Rgb Blend(Rgb a, Rgb b, double alpha);
// The colour scaled by factor in each component (a tint times a grey level).
Rgb Scale(Rgb colour, double factor);

class Screenshot {
 public:
  Screenshot() = default;
  // Parses a binary PPM (P6, maxval up to 65535); throws on anything else.
  static Screenshot FromPpm(std::string_view ppm);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb At(int x, int y) const;
  // Writes the picture as a binary PPM file (for looking at a failure).
  void Save(const std::string& path) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<unsigned char> rgb_;
};

// One expected pixel: each component within tolerance of colour. Tolerance 0 for outlines and
// transparent corners, a few units for shading.
struct PixelCheck {
  const char* what;
  int x, y;
  Rgb colour;
  int tolerance = 0;
};
using Look = std::vector<PixelCheck>;

bool Matches(const Screenshot& shot, const PixelCheck& check);
::testing::AssertionResult Shows(const Screenshot& shot, const Look& look);

}  // namespace e2e
