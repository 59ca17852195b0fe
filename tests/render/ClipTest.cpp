// A clip rectangle cuts everything drawn to it and changes nothing inside it: a scene drawn
// clipped equals the same scene drawn whole, inside the rectangle, and the background outside
// it, pixel for pixel, with the renderer's shortcuts on and off.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "Function/GenRgb.h"
#include "GraphicsFixture.h"
#include "Platform/RenderStats.h"

using namespace Platform;

namespace {

class Clip : public GraphicsTest {
 protected:
  void TearDown() override {
    SetFastPaths(true);
    NoClip();
    GraphicsTest::TearDown();
  }
};

Ref<TImage> Checker() {
  auto pixmap = CreatePixmap(40, 30, PF_RGBA8888);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      WritePixel(pixmap, x, y, GenRgb(x * 6, y * 8, (x ^ y) * 4, (x + y) % 5 ? 255 : 0));
  return LoadImage(pixmap, -1);
}

// Images at natural size and stretched (filtered, at fractional places), text, a line and
// a translucent image: every kind of quad the renderer makes.
void Scene(const Ref<TImage>& image) {
  SetBlend(MASKBLEND);
  DrawImage(image, 10, 10);
  DrawImage(image, 60, 25);
  DrawImageRect(image, 30.5f, 50.25f, 95.5f, 41.75f);
  SetColor(200, 30, 30);
  DrawText("Clipped text", 5, 95);
  DrawLine(0, 0, 150, 120);
  SetColor(255, 255, 255);
  SetBlend(ALPHABLEND);
  SetAlpha(0.5f);
  DrawImage(image, 90, 70);
  SetAlpha(1);
  SetBlend(MASKBLEND);
}

struct Case {
  const char* name;
  int x, y, w, h;
};

TEST_F(Clip, CutsEveryKindOfDrawingExactlyAtItsEdges) {
  const Ref<TImage> image = Checker();
  const Case cases[] = {
      {"inside the scene", 23, 17, 71, 64},
      {"one pixel", 40, 40, 1, 1},
      {"past the edges", -20, -20, 2000, 60},
      {"empty", 30, 30, 0, 10},
  };
  for (bool fast : {true, false}) {
    SetFastPaths(fast);
    Cls();
    Scene(image);
    const auto whole = GrabPixmap(0, 0, 160, 130);
    for (const Case& c : cases) {
      Cls();
      SetClip(c.x, c.y, c.w, c.h);
      Scene(image);
      NoClip();
      const auto clipped = GrabPixmap(0, 0, 160, 130);
      Mismatches mismatches;
      for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 160; ++x) {
          const bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
          mismatches.Colour(x, y, PixelOf(clipped, x, y),
                            inside ? PixelOf(whole, x, y) : Rgb{255, 255, 255});
        }
      EXPECT_EQ(mismatches.Details(), "") << c.name << (fast ? ", shortcuts on" : ", off");
    }
  }
}

TEST_F(Clip, ResetDrawStateLetsDrawingReachTheWholeBufferAgain) {
  SetClip(0, 0, 1, 1);
  ResetDrawState();
  SetColor(0, 0, 0);
  Plot(500, 400);
  EXPECT_EQ(At(500, 400), (Rgb{0, 0, 0}));
}

TEST_F(Clip, GetClipTellsTheClipAsSetUntilItIsLifted) {
  int x = 7, y = 7, w = 7, h = 7;
  EXPECT_FALSE(GetClip(x, y, w, h));
  EXPECT_EQ(x + y + w + h, 28) << "untouched without a clip";
  // As given, even where the renderer keeps something else: an empty one, far off the buffer.
  for (const auto& c : {std::array{10, 20, 30, 40}, std::array{-5, 2000000000, 0, -3}}) {
    SetClip(c[0], c[1], c[2], c[3]);
    ASSERT_TRUE(GetClip(x, y, w, h));
    EXPECT_EQ((std::array{x, y, w, h}), c);
  }
  NoClip();
  EXPECT_FALSE(GetClip(x, y, w, h));
  SetClip(1, 2, 3, 4);
  ResetDrawState();
  EXPECT_FALSE(GetClip(x, y, w, h));
}

}  // namespace
