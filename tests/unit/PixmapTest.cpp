// Pixel buffers, colour keying and images, without graphics.
#include <gtest/gtest.h>

#include "Function/GenRgb.h"
#include "Pixels.h"
#include "Platform/Draw.h"
#include "Platform/Image.h"
#include "Platform/Pixmap.h"

using namespace Platform;

namespace {

const Rgb kKey{255, 0, 255};

// The width comes from the first row alone, so there must be at least one row and the others must
// be just as long. Each pixel is written opaque, so any transparency in a keyed result comes from
// the keying.
Ref<TPixmap> RgbaPixmap(std::initializer_list<std::initializer_list<Rgb>> rows) {
  auto pixmap = CreatePixmap(int(rows.begin()->size()), int(rows.size()), PF_RGBA8888);
  int y = 0;
  for (const auto& row : rows) {
    int x = 0;
    for (const Rgb& c : row) WritePixel(pixmap, x++, y, GenRgb(c.r, c.g, c.b, 255));
    ++y;
  }
  return pixmap;
}

}  // namespace

TEST(Pixmap, IntensityFormatKeepsTheAverageAndReadsBackAsOpaqueGrey) {
  // One byte per pixel would make a one-wide row 1 byte long; the last argument pads it to 4,
  // hence the pitch below.
  auto pixmap = CreatePixmap(1, 3, PF_I8, 4);
  ASSERT_TRUE(pixmap);
  EXPECT_EQ(pixmap->Pitch(), 4);
  WritePixel(pixmap, 0, 0, GenRgb(255, 255, 255, 255));
  WritePixel(pixmap, 0, 1, GenRgb(195, 195, 195, 255));
  // The alpha of 0 must not pull the stored grey down: only the three colour channels enter the
  // average.
  WritePixel(pixmap, 0, 2, GenRgb(10, 20, 32, 0));
  EXPECT_EQ(pixmap->Row(0)[0], 255);
  EXPECT_EQ(pixmap->Row(1)[0], 195);
  EXPECT_EQ(pixmap->Row(2)[0], 20);  // 62 / 3, truncated
  // 195 is 0xC3, repeated in the three colour bytes under an alpha of 0xFF. The cast keeps the
  // comparison unsigned, since that alpha sets the top bit.
  EXPECT_EQ(static_cast<unsigned>(ReadPixel(pixmap, 0, 1)), 0xFFC3C3C3u);
}

TEST(Pixmap, OddSizesAndCoordinatesAreHarmless) {
  EXPECT_FALSE(CreatePixmap(0, 2, PF_I8));
  EXPECT_FALSE(CreatePixmap(3, -1, PF_RGBA8888));
  EXPECT_FALSE(CreatePixmap(3, 3, 99));
  auto pixmap = CreatePixmap(2, 2, PF_RGBA8888);
  // The value -1 sets every bit, so a stray write would show up in the loop below, which expects
  // the new pixmap to be still all zero.
  WritePixel(pixmap, -1, 0, -1);
  WritePixel(pixmap, 2, 1, -1);
  WritePixel(nullptr, 0, 0, -1);
  EXPECT_EQ(ReadPixel(pixmap, 5, 5), 0);
  EXPECT_EQ(ReadPixel(nullptr, 0, 0), 0);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(ReadPixel(pixmap, x, y), 0);
  EXPECT_FALSE(ColorKeyPixmap(nullptr, 255, 0, 255));
  EXPECT_FALSE(LoadImage(nullptr, -1));
}

TEST(ColorKeyPixmap, KeyPixelsTurnTransparentWithTheirNeighboursAverageColour) {
  auto keyed = ColorKeyPixmap(
      RgbaPixmap(
          {{{10, 20, 30}, kKey, kKey}, {{40, 50, 60}, kKey, kKey}, {{254, 0, 255}, kKey, kKey}}),
      255, 0, 255);
  ASSERT_TRUE(keyed);
  // Opaque pixels keep their colour, near-misses of the key included.
  EXPECT_EQ(AlphaOf(keyed, 0, 0), 255);
  EXPECT_EQ(PixelOf(keyed, 0, 2), Rgb(254, 0, 255));
  EXPECT_EQ(AlphaOf(keyed, 0, 2), 255);
  // (1, 1) sees three opaque neighbours: the integer average of them.
  EXPECT_EQ(AlphaOf(keyed, 1, 1), 0);
  // The divisor is the number of opaque neighbours, 3 here and not 8, which gives 101, 23 and 115.
  // Key pixels stay out of the sum, or their magenta would bleed into the hidden colour.
  EXPECT_EQ(PixelOf(keyed, 1, 1), Rgb((10 + 40 + 254) / 3, (20 + 50 + 0) / 3, (30 + 60 + 255) / 3));
  // (1, 0) sees (0, 0) and (0, 1).
  EXPECT_EQ(PixelOf(keyed, 1, 0), Rgb(25, 35, 45));
  // (2, 1) has no opaque neighbour: black.
  EXPECT_EQ(AlphaOf(keyed, 2, 1), 0);
  EXPECT_EQ(PixelOf(keyed, 2, 1), Rgb(0, 0, 0));
}

TEST(LoadImage, MasksPixmapsWithoutAlphaAndKeepsTheAlphaOfOthers) {
  // The mask colour is shared state that LoadImage consults at each call, so it has to be set
  // before loading, and the last line of the test puts it back to black.
  SetMaskColor(255, 0, 255);
  auto grey = CreatePixmap(1, 2, PF_I8, 4);
  WritePixel(grey, 0, 0, GenRgb(255, 255, 255, 255));
  WritePixel(grey, 0, 1, GenRgb(195, 195, 195, 255));
  auto gradient = LoadImage(grey, -1);
  ASSERT_TRUE(gradient);
  EXPECT_EQ(gradient->Flags(), MASKEDIMAGE | FILTEREDIMAGE);
  EXPECT_TRUE(gradient->Opaque());
  EXPECT_EQ(gradient->Pixels(),
            (std::vector<std::uint8_t>{255, 255, 255, 255, 195, 195, 195, 255}));

  SetMaskColor(195, 195, 195);  // now the bottom grey is the mask colour
  EXPECT_FALSE(LoadImage(grey, -1)->Opaque());
  EXPECT_TRUE(LoadImage(grey, FILTEREDIMAGE)->Opaque()) << "not masked without MASKEDIMAGE";

  // Neither pixel matches the current mask colour, so the image can only lose its opacity through
  // the stored alpha. The clear pixel also keeps its colour 1, 2, 3.
  auto rgba = CreatePixmap(2, 1, PF_RGBA8888);
  WritePixel(rgba, 0, 0, GenRgb(1, 2, 3, 0));
  WritePixel(rgba, 1, 0, GenRgb(4, 5, 6, 255));
  auto image = LoadImage(rgba, -1);
  EXPECT_FALSE(image->Opaque());
  EXPECT_EQ(image->Pixels(), (std::vector<std::uint8_t>{1, 2, 3, 0, 4, 5, 6, 255}));
  SetMaskColor(0, 0, 0);
}
