// Choosing the whole-number scale a picture is shown at, placing it on a surface, and mapping
// the pointer back: the arithmetic under the high-density window and full screen.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "Platform/Scale.h"

using namespace Platform;

namespace Platform {
// Failures name the placement, not its bytes.
void PrintTo(const TPlacement& p, std::ostream* out) {
  *out << "scale " << p.scale << " at (" << p.x << ", " << p.y << ") on " << p.surface.width
       << " x " << p.surface.height;
}
}  // namespace Platform

namespace {

// The expected scales and offsets below are worked out from this size: 2048 x 1536 at scale 2,
// 3072 x 2304 at 3.
constexpr TSize kPicture{1024, 768};

// Besides rounding, the result is held between 1 and 8. Infinity and 1e300 do not fit an int, and
// NaN compares false with everything, so the range has to be settled before any conversion to a
// whole number.
TEST(Scale, TheDisplaysFactorRoundsToTheNearestWholeNumberHalvesUp) {
  struct Case {
    double factor;
    int n;
  };
  const Case cases[] = {
      {1.00, 1},
      {1.25, 1},
      {1.49, 1},
      {1.50, 2},
      {1.75, 2},
      {2.00, 2},
      {2.25, 2},
      {2.50, 3},
      {3.00, 3},
      {0.75, 1},
      {0.40, 1},
      {0.0, 1},
      {-2, 1},
      {8.0, 8},
      {9.6, 8},
      {1e300, 8},
      {std::numeric_limits<double>::infinity(), 8},
      {std::numeric_limits<double>::quiet_NaN(), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ScaleForFactor(c.factor), c.n) << c.factor;
}

TEST(Scale, ALargerWindowMustFitTheUsableAreaWithItsFrame) {
  struct Case {
    const char* display;
    double factor;
    // The frame is the total added to the width and to the height, counted once and not multiplied
    // by the scale: at 2 with {2, 30} the window needs 2050 x 1566.
    TSize frame, usable;
    int n;
  };
  // The factor gives the scale to start from, and the result is the largest one up to it whose
  // window fits in both directions. At 300 % on 3840 x 2112, scale 3 needs 2334 rows and falls
  // back to 2, which needs 1566. Scale 1 is the floor even where it does not fit.
  const Case cases[] = {
      {"1920 x 1080 at 100 %", 1.00, {2, 30}, {1920, 1040}, 1},
      {"1920 x 1080 at 150 %: 2048 is too wide", 1.50, {2, 30}, {1920, 1040}, 1},
      {"1920 x 1080 at 200 %", 2.00, {2, 30}, {1920, 1040}, 1},
      {"2560 x 1600 at 200 %, no panel, no frame", 2.00, {0, 0}, {2560, 1600}, 2},
      {"2560 x 1600 at 200 % with a taskbar: 1536 + 30 > 1552", 2.00, {2, 30}, {2560, 1552}, 1},
      {"2560 x 1600 at 200 %, frame exactly fitting", 2.00, {2, 64}, {2560, 1600}, 2},
      {"2560 x 1600 at 200 %, one row short", 2.00, {2, 65}, {2560, 1600}, 1},
      {"2560 x 1440 at 125 %", 1.25, {2, 30}, {2560, 1400}, 1},
      {"3840 x 2160 at 150 %", 1.50, {2, 30}, {3840, 2112}, 2},
      {"3840 x 2160 at 200 %", 2.00, {2, 30}, {3840, 2112}, 2},
      {"3840 x 2160 at 300 %: 2304 + 30 rows do not fit", 3.00, {2, 30}, {3840, 2112}, 2},
      {"5120 x 2880 at 300 %", 3.00, {2, 30}, {5120, 2832}, 3},
      {"1280 x 1024 at 200 %", 2.00, {0, 0}, {1280, 1024}, 1},
      {"a screen smaller than the picture stays at 1", 1.00, {0, 0}, {800, 600}, 1},
      {"an unknown area takes the display's n", 2.00, {2, 30}, {0, 0}, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScaleThatFits(ScaleForFactor(c.factor), kPicture, c.frame, c.usable), c.n)
        << c.display;
  // What the player asked for is clamped, never above the largest.
  EXPECT_EQ(ScaleThatFits(40, kPicture, {}, {1 << 20, 1 << 20}), SCALE_MAX);
  // With no known area nothing limits the scale from above, so this shows the lower clamp alone.
  EXPECT_EQ(ScaleThatFits(0, kPicture, {}, {}), 1);
}

TEST(Scale, ThePictureGoesCentredAtTheLargestScaleThatFits) {
  struct Case {
    TSize surface;
    TPlacement placement;
  };
  // Each offset is half of what the scaled picture leaves free: on 2560 x 1600 at scale 2, (2560 -
  // 2048) / 2 = 256 and (1600 - 1536) / 2 = 32. On 800 x 600 that would be negative, so the
  // offsets stop at 0.
  const Case cases[] = {
      {{1024, 768}, {1, 0, 0, {1024, 768}}},    // a window at 1
      {{2048, 1536}, {2, 0, 0, {2048, 1536}}},  // a window at 2
      {{2560, 1600}, {2, 256, 32, {2560, 1600}}},
      {{1920, 1080}, {1, 448, 156, {1920, 1080}}},
      {{3840, 2160}, {2, 896, 312, {3840, 2160}}},  // 3 x 768 = 2304 rows: too tall
      {{1280, 1024}, {1, 128, 128, {1280, 1024}}},
      {{1025, 769}, {1, 0, 0, {1025, 769}}},  // odd leftovers round down
      {{800, 600}, {1, 0, 0, {800, 600}}},    // smaller than the picture: shown from its corner
      {{0, 0}, {1, 0, 0, {0, 0}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlacementOn(c.surface, kPicture), c.placement)
        << c.surface.width << " x " << c.surface.height;
}

TEST(Scale, ThePointerMapsBackByFloorDivision) {
  struct Case {
    int surface, offset, scale, picture;
  };
  // The offset is subtracted first, then the division rounds down. C++ division rounds toward
  // zero, so -1 / 2 would give 0 and a pointer just left of the picture would seem to touch its
  // first column. Results are not clamped: 2048 at scale 2 gives 1024, one past the last column.
  const Case cases[] = {
      {0, 0, 1, 0},   {1023, 0, 1, 1023}, {-1, 0, 1, -1},     {0, 0, 2, 0},     {1, 0, 2, 0},
      {2, 0, 2, 1},   {2047, 0, 2, 1023}, {2048, 0, 2, 1024}, {-1, 0, 2, -1},   {-2, 0, 2, -1},
      {-3, 0, 2, -2}, {256, 256, 2, 0},   {255, 256, 2, -1},  {257, 256, 2, 0}, {5, 0, 3, 1},
      {-4, 0, 3, -2}, {100, 0, 0, 100},  // a scale below 1 counts as 1
  };
  for (const Case& c : cases)
    EXPECT_EQ(PictureCoordinate(c.surface, c.offset, c.scale), c.picture)
        << c.surface << " at " << c.offset << " by " << c.scale;
  // Every surface pixel of a block maps to the block's picture pixel, wherever it lies.
  for (int x = -40; x < 40; ++x)
    EXPECT_EQ(PictureCoordinate(x, 7, 4), static_cast<int>(std::floor((x - 7) / 4.0))) << x;
}

TEST(Scale, APlayersScaleIsAWholeNumberFromOneToTheLargest) {
  struct Case {
    const char* text;
    bool taken;
    int n;
  };
  // Out of range text is refused and not clamped, unlike the 40 given to ScaleThatFits above. One
  // leading zero is accepted, but a long run of them is not.
  const Case cases[] = {
      {"1", true, 1},    {"2", true, 2},   {"8", true, 8},   {"08", true, 8},
      {"0", false, 0},   {"9", false, 0},  {"10", false, 0}, {"", false, 0},
      {"2.5", false, 0}, {" 2", false, 0}, {"2 ", false, 0}, {"+2", false, 0},
      {"-1", false, 0},  {"x", false, 0},  {"2x", false, 0}, {"00002", false, 0},
  };
  for (const Case& c : cases) {
    // No accepted text yields 0, so finding 0 afterwards shows that a refused text delivered no
    // scale.
    int n = 0;
    EXPECT_EQ(ParseScale(c.text, n), c.taken) << '"' << c.text << '"';
    EXPECT_EQ(n, c.n) << '"' << c.text << '"';
  }
}

}  // namespace
