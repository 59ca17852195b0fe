// Images drawn at natural size and stretched: filtering, tint, masking and blending.
#include <string>

#include "Function/GenRgb.h"
#include "GraphicsFixture.h"
#include "Platform/Renderer.h"

using namespace Platform;

namespace {

Ref<TImage> Gradient(int top, int bottom) {
  auto pixmap = CreatePixmap(1, 2, PF_I8, 4);
  WritePixel(pixmap, 0, 0, GenRgb(top, top, top, 255));
  WritePixel(pixmap, 0, 1, GenRgb(bottom, bottom, bottom, 255));
  return LoadImage(pixmap, -1);
}

// A 2 x 2 image: opaque red, green and blue, and one pixel of the given alpha.
Ref<TImage> Quad(int alpha) {
  auto pixmap = CreatePixmap(2, 2, PF_RGBA8888);
  WritePixel(pixmap, 0, 0, GenRgb(255, 0, 0, 255));
  WritePixel(pixmap, 1, 0, GenRgb(0, 255, 0, 255));
  WritePixel(pixmap, 0, 1, GenRgb(0, 0, 255, 255));
  WritePixel(pixmap, 1, 1, GenRgb(0, 0, 0, alpha));
  return LoadImage(pixmap, -1);
}

}  // namespace

using ImageDrawing = GraphicsTest;

TEST_F(ImageDrawing, StretchedTwoPixelGradientHasFlatQuartersAndALinearMiddle) {
  const Rgb tint{147, 172, 206};
  SetColor(tint.r, tint.g, tint.b);
  DrawImageRect(Gradient(255, 195), 10, 10, 7, 40);
  SetColor(255, 255, 255);
  auto frame = GrabPixmap(10, 10, 7, 40);
  for (int row = 0; row < 40; ++row) {
    const int grey = ShadeGrey(row, 40);
    EXPECT_TRUE(Near(PixelOf(frame, 3, row), Tinted(tint, grey), 1))
        << "row " << row << ": " << PixelOf(frame, 3, row) << " vs " << Tinted(tint, grey);
  }
  EXPECT_EQ(PixelOf(frame, 0, 0), tint);
  EXPECT_EQ(PixelOf(frame, 6, 39), Tinted(tint, 195));
}

TEST_F(ImageDrawing, NaturalSizeIsExactAndTintMultiplies) {
  DrawImage(Quad(255), 20, 30);
  SetColor(255, 128, 0);
  DrawImage(Quad(255), 40, 30);
  SetColor(255, 255, 255);
  EXPECT_EQ(At(20, 30), Rgb(255, 0, 0));
  EXPECT_EQ(At(21, 30), Rgb(0, 255, 0));
  EXPECT_EQ(At(20, 31), Rgb(0, 0, 255));
  EXPECT_EQ(At(22, 30), Rgb(255, 255, 255)) << "nothing past the image";
  EXPECT_EQ(At(41, 30), Rgb(0, 128, 0));
}

TEST_F(ImageDrawing, MaskBlendSkipsPixelsUnderHalfAlphaAndAlphaBlendMixes) {
  SetClsColor(100, 100, 100);
  Cls();
  DrawImage(Quad(127), 0, 0);
  DrawImage(Quad(128), 10, 0);
  SetBlend(ALPHABLEND);
  SetAlpha(0.5f);
  DrawImage(Quad(255), 20, 0);
  EXPECT_EQ(At(1, 1), Rgb(100, 100, 100)) << "alpha 127 is skipped";
  EXPECT_EQ(At(11, 1), Rgb(0, 0, 0)) << "alpha 128 is drawn, opaquely";
  EXPECT_TRUE(Near(At(20, 0), Rgb(178, 50, 50), 1)) << At(20, 0);
}

TEST_F(ImageDrawing, FractionalAndEmptySizes) {
  SetColor(0, 0, 0);
  DrawImageRect(Gradient(255, 255), 100, 100, 4.6f, 2);  // covers the centre 104.5
  DrawImageRect(Gradient(255, 255), 200, 100, 0, 5);
  DrawImageRect(Gradient(255, 255), 210, 100, -3, 5);
  DrawImageRect(nullptr, 220, 100, 5, 5);
  SetColor(255, 255, 255);
  EXPECT_EQ(At(104, 100), Rgb(0, 0, 0));
  EXPECT_EQ(At(105, 100), Rgb(255, 255, 255));
  EXPECT_EQ(At(200, 100), Rgb(255, 255, 255));
  EXPECT_EQ(At(207, 101), Rgb(255, 255, 255));
}

TEST_F(ImageDrawing, ColourKeyedLookKeepsItsShapeThroughTheBackBuffer) {
  // The shape-rendering round trip: draw on the key colour, grab, key, load, draw elsewhere.
  SetMaskColor(255, 0, 255);
  SetClsColor(255, 0, 255);
  Cls();
  SetColor(0, 0, 0);
  DrawLine(0, 0, 3, 0);
  DrawLine(0, 1, 3, 1);
  SetColor(255, 0, 255);
  Plot(0, 0);
  SetColor(255, 255, 255);
  auto look = LoadImage(ColorKeyPixmap(GrabPixmap(0, 0, 4, 3), 255, 0, 255), -1);
  SetClsColor(255, 255, 255);
  Cls();
  DrawImage(look, 50, 50);
  EXPECT_EQ(At(50, 50), Rgb(255, 255, 255)) << "keyed corner";
  EXPECT_EQ(At(51, 50), Rgb(0, 0, 0));
  EXPECT_EQ(At(50, 51), Rgb(0, 0, 0));
  EXPECT_EQ(At(51, 52), Rgb(255, 255, 255)) << "keyed row";
  SetMaskColor(0, 0, 0);
}

TEST_F(ImageDrawing, ImagesKeepTheirPixelsWhenASharerGoesAndAcrossARendererRestart) {
  auto first = Quad(255), second = Quad(255);  // the same pixels: one texture between them
  first = nullptr;
  DrawImage(second, 60, 60);
  EXPECT_EQ(At(61, 60), Rgb(0, 255, 0)) << "still there after the other image went";

  // The renderer stopping (as when graphics close) takes the pixels out of GL; the image
  // draws them again once it runs anew. Stopping and starting it within the one context
  // keeps the GL driver loaded, whose own memory the leak checker could not name otherwise.
  Render::Stop();
  std::string error;
  ASSERT_TRUE(Render::Start(1024, 768, error)) << error;
  SetClsColor(255, 255, 255);
  Cls();
  DrawImage(second, 70, 70);
  EXPECT_EQ(At(70, 71), Rgb(0, 0, 255));
  EXPECT_EQ(ImageRgb(second, 1, 0), Rgb(0, 255, 0));
}
