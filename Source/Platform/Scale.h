// The whole-number scale a picture is shown at, and where it goes on the window's surface.
//
// Pure arithmetic, apart from any window system: choosing n from the display's scale factor
// and the room there is, placing the picture on a surface (centred at the largest scale that
// fits, as in full screen), and mapping a point of the surface back to the picture's pixel.
#pragma once

#include <string_view>

namespace Platform {

// The largest scale a player or display may ask for: 8 x 1024 is wider than any screen made.
constexpr int SCALE_MAX = 8;

struct TSize {
  int width = 0, height = 0;
  bool operator==(const TSize&) const = default;
};

// Where the picture goes on a surface: each pixel a scale x scale block, the picture's top
// left at (x, y), the rest of the surface black.
struct TPlacement {
  int scale = 1;
  int x = 0, y = 0;
  TSize surface;  // {0, 0}: the picture's size times the scale
  bool operator==(const TPlacement&) const = default;
};

// Whether the placement shows the picture straight on a surface of its own size: scale 1 at
// (0, 0), nothing to blow up or to clear around it.
bool IsStraight(const TPlacement& placement, TSize picture);
// The whole number nearest the display's scale factor (1.0 is 100 %), halves rounding up:
// 1.25 -> 1, 1.5 -> 2, 2.5 -> 3; at least 1 and at most SCALE_MAX. A factor that is not a
// number, or not above zero, counts as 1.
int ScaleForFactor(double factor);
// `wanted`, lowered until a window of picture x n plus its frame fits the usable area; at
// least 1. An area of 0 x 0 (unknown) takes `wanted` as it is.
int ScaleThatFits(int wanted, TSize picture, TSize frame, TSize usable);
// The picture on a surface: the largest whole scale at which it fits (at least 1), centred,
// with the leftover halves rounded down on the left and top.
TPlacement PlacementOn(TSize surface, TSize picture);
// The picture's coordinate of a surface coordinate: floor division, so that the n surface
// pixels of a block, and the points left of or above the picture (negative), map to whole
// picture pixels as at scale 1.
int PictureCoordinate(int surface, int offset, int scale);
// A scale as a player writes it ("2"): true with n for a whole number from 1 to SCALE_MAX in
// plain decimal digits, false for anything else ("", "0", "2.5", " 2", "9", "+2").
bool ParseScale(std::string_view text, int& n);

}  // namespace Platform
