// Images that share rows (the looks of many windows of one size differ in their titles only)
// hold the shared rows once and still draw exactly: at natural size wherever they lie, cut
// by what covers them or by the screen's edge, stretched, after the others are released and
// after the GPU objects are made again.
#include <string>
#include <vector>

#include "Function/GenRgb.h"
#include "GraphicsFixture.h"
#include "Platform/Holdings.h"
#include "Platform/RenderStats.h"

using namespace Platform;

namespace {

constexpr int kW = 120, kH = 150;

// The look of window `title`: its top 20 rows depend on the title, the rest on the row and
// column only, the same for every title.
Rgb LookAt(int title, int x, int y) {
  if (y < 20) return {(title * 37 + x) % 256, (title * 11) % 256, (y * 9) % 256};
  return {(x * 2) % 256, (y * 3) % 256, (x + y) % 256};
}

Ref<TImage> Look(int title) {
  auto pixmap = CreatePixmap(kW, kH, PF_RGBA8888);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const Rgb c = LookAt(title, x, y);
      WritePixel(pixmap, x, y, GenRgb(c.r, c.g, c.b, 255));
    }
  return LoadImage(pixmap, -1);
}

struct Placed {
  int title, x, y;
};

// The whole back buffer compared with the placed looks drawn in order over white.
std::string Differences(const std::vector<Placed>& placed) {
  const int w = GraphicsWidth(), h = GraphicsHeight();
  std::vector<Rgb> want(std::size_t(w) * h, Rgb{255, 255, 255});
  for (const Placed& p : placed)
    for (int y = std::max(0, p.y); y < std::min(h, p.y + kH); ++y)
      for (int x = std::max(0, p.x); x < std::min(w, p.x + kW); ++x)
        want[std::size_t(y) * w + x] = LookAt(p.title, x - p.x, y - p.y);
  const auto frame = GrabPixmap(0, 0, w, h);
  Mismatches mismatches;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      mismatches.Colour(x, y, PixelOf(frame, x, y), want[std::size_t(y) * w + x]);
  return mismatches.Details();
}

// Overlapping, at odd offsets, and cut by every edge of the screen.
const std::vector<Placed> kScene = {
    {0, 10, 10},   {1, 50, 37},   {2, 90, 63},  {3, -40, 300}, {4, 950, 200},
    {5, 400, -70}, {6, 500, 700}, {7, 403, 21}, {8, 415, 45},  {9, 420, 52},
};

void Draw(const std::vector<Ref<TImage>>& looks, const std::vector<Placed>& placed) {
  Cls();
  for (const Placed& p : placed) DrawImage(looks[p.title], p.x, p.y);
}

using SharedRows = GraphicsTest;

TEST_F(SharedRows, LooksThatDifferInTheirTopRowsAreHeldOnceAndDrawnExactly) {
  const std::int64_t before = Holdings().TextureBytes;
  std::vector<Ref<TImage>> looks;
  for (int title = 0; title < 10; ++title) looks.push_back(Look(title));
  const std::int64_t oneLook = std::int64_t(kW) * kH * 4;
  // Each title's rows are held (with the rows of its band), the body once: less than three
  // looks' bytes for ten.
  EXPECT_LT(Holdings().TextureBytes - before, 3 * oneLook);

  Draw(looks, kScene);
  EXPECT_EQ(Differences(kScene), "");
  // The plain way (every quad whole, sampled through one texture per image): the same.
  SetFastPaths(false);
  Draw(looks, kScene);
  SetFastPaths(true);
  EXPECT_EQ(Differences(kScene), "") << "with the fast paths off";

  ASSERT_TRUE(RestoreGraphicsObjects()) << GraphicsError();
  Draw(looks, kScene);
  EXPECT_EQ(Differences(kScene), "") << "after the GPU objects were made again";
}

TEST_F(SharedRows, ALookLeftAloneOrStretchedDrawsAsBefore) {
  // Stretched first while it shares nothing, then while it shares its body with nine others:
  // the same picture.
  std::vector<Ref<TImage>> looks{Look(0)};
  Cls();
  DrawImageRect(looks[0], 7, 9, kW * 2 + 13, kH * 3);
  const auto alone = GrabPixmap(0, 0, 400, 500);
  for (int title = 1; title < 10; ++title) looks.push_back(Look(title));
  Cls();
  DrawImageRect(looks[0], 7, 9, kW * 2 + 13, kH * 3);
  const auto shared = GrabPixmap(0, 0, 400, 500);
  Mismatches mismatches;
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 400; ++x)
      mismatches.Colour(x, y, PixelOf(shared, x, y), PixelOf(alone, x, y));
  EXPECT_EQ(mismatches.Details(), "");

  // The others released, the last one draws alone again.
  looks.resize(1);
  const std::vector<Placed> one = {{0, 33, 44}};
  Draw(looks, one);
  EXPECT_EQ(Differences(one), "");
}

}  // namespace
