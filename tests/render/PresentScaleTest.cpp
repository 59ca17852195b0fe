// A picture presented at a whole-number scale is drawn into a target of its own size and
// shown with each pixel an n x n block: what is drawn and read back is the same picture at
// every scale, also after the GPU objects are made again.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Function/GenRgb.h"
#include "GraphicsFixture.h"
#include "Platform/Renderer.h"

using namespace Platform;

namespace {

class PresentScale : public GraphicsTest {
 protected:
  void TearDown() override {
    Render::SetPresentScale(1);
    GraphicsTest::TearDown();
  }
};

// Text, a line, a stretched (filtered) image and a translucent one, in the lower left,
// where the scaled picture's corner shows on a window of the picture's own size.
void Scene(const Ref<TImage>& image) {
  SetColor(30, 90, 200);
  DrawText("Scaled", 20, 700);
  DrawLine(0, 767, 511, 384);
  SetColor(255, 255, 255);
  DrawImageRect(image, 100.5f, 500.25f, 57.5f, 33.75f);
  SetBlend(ALPHABLEND);
  SetAlpha(0.5f);
  DrawImage(image, 300, 600);
  SetAlpha(1);
  SetBlend(MASKBLEND);
}

// Where the two pictures differ by more than `tolerance` levels.
std::string Differences(const Ref<TPixmap>& a, const Ref<TPixmap>& b, int tolerance = 0) {
  Mismatches mismatches;
  for (int y = 0; y < a->Height(); ++y)
    for (int x = 0; x < a->Width(); ++x)
      mismatches.Colour(x, y, PixelOf(a, x, y), PixelOf(b, x, y), tolerance);
  return mismatches.Details();
}

TEST_F(PresentScale, EachPixelBecomesABlockAndTheReadPictureStaysTheSame) {
  auto pixmap = CreatePixmap(9, 7, PF_RGBA8888);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) WritePixel(pixmap, x, y, GenRgb(x * 28, y * 36, (x + y) * 15, 255));
  const Ref<TImage> image = LoadImage(pixmap, -1);
  Scene(image);
  const auto plain = GrabPixmap(0, 0, 1024, 768);

  Render::SetPresentScale(2);
  ASSERT_EQ(Render::PresentScale(), 2);
  Cls();
  Scene(image);
  const auto scaled = GrabPixmap(0, 0, 1024, 768);
  // The same picture; a driver may round filtering and blending into its own colour buffer
  // otherwise than into the window's (softpipe does).
  EXPECT_EQ(Differences(plain, scaled, DriverRounding()), "")
      << "the picture drawn into the target";

  // A surface read names the rows of a surface of the doubled size, 2048 x 1536. The test's
  // window is the picture's size: the lower 768 rows of that, as GL counts rows from the
  // bottom, and the doubled picture's lower left quarter on them.
  Render::Flush();
  Render::Present();
  std::vector<std::uint8_t> surface(1024 * 768 * 4);
  Render::ReadSurface(0, 768, 1024, 768, surface.data(), 1024 * 4);
  Mismatches blocks;
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      const std::uint8_t* p = &surface[(std::size_t(y) * 1024 + x) * 4];
      blocks.Colour(x, 768 + y, Rgb{p[0], p[1], p[2]}, PixelOf(scaled, x / 2, (768 + y) / 2));
    }
  EXPECT_EQ(blocks.Details(), "");

  std::string error;
  ASSERT_TRUE(Render::Rebuild(error)) << error;
  Cls();
  Scene(image);
  EXPECT_EQ(Differences(scaled, GrabPixmap(0, 0, 1024, 768)), "")
      << "after the objects are made again";
}

// Full screen on 2560 x 1600: the picture doubled at (256, 32), black all around. The test's
// window is the picture's size, the lower left of that surface (GL counts rows from the
// bottom): surface columns 0 to 1023 and rows 832 to 1599, where the black left and bottom
// margins and the doubled picture's rows 400 to 767, columns 0 to 383, show.
TEST_F(PresentScale, APlacedPictureIsCentredOnBlack) {
  SetClsColor(200, 180, 40);
  Cls();
  Scene(LoadImage(CreatePixmap(4, 4, PF_RGBA8888), -1));
  const auto picture = GrabPixmap(0, 0, 1024, 768);

  Render::SetPresentPlacement({2, 256, 32, {2560, 1600}});
  Cls();
  Scene(LoadImage(CreatePixmap(4, 4, PF_RGBA8888), -1));
  Render::Flush();
  Render::Present();
  std::vector<std::uint8_t> surface(1024 * 768 * 4);
  Render::ReadSurface(0, 832, 1024, 768, surface.data(), 1024 * 4);
  Mismatches shown;
  for (int y = 832; y < 1600; ++y)
    for (int x = 0; x < 1024; ++x) {
      const std::uint8_t* p = &surface[(std::size_t(y - 832) * 1024 + x) * 4];
      const bool margin = x < 256 || y >= 32 + 1536;
      shown.Colour(x, y, Rgb{p[0], p[1], p[2]},
                   margin ? Rgb{0, 0, 0} : PixelOf(picture, (x - 256) / 2, (y - 32) / 2),
                   margin ? 0 : DriverRounding());
    }
  EXPECT_EQ(shown.Details(), "");
  EXPECT_EQ(Render::PresentPlacement(), (TPlacement{2, 256, 32, {2560, 1600}}));
}

}  // namespace
