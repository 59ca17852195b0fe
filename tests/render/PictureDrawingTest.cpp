// Pictures from files on screen: a part of an image (a sprite sheet's frame) at natural size
// and scaled, nearest and filtered, and the picture kind inside its window, cut at its place.
#include <cstdlib>

#include "Class/Interface/TUIKinds.h"
#include "Class/Interface/TUIPicture.h"
#include "Global/Constants.h"
#include "InterfaceRenderFixture.h"
#include "Platform/Draw.h"
#include "Platform/Graphics.h"
#include "Platform/ImageFile.h"
#include "PngFiles.h"

using namespace Platform;

namespace {

const Rgb kBackground{40, 90, 30};

// A 4 x 2 sheet of two 2 x 2 frames, every pixel its own opaque colour, made into an image
// through the PNG decoder as a file's would be.
const Rgb kSheet[2][4] = {{{255, 0, 0}, {0, 255, 0}, {200, 100, 0}, {0, 100, 200}},
                          {{0, 0, 255}, {255, 255, 0}, {10, 20, 30}, {250, 240, 230}}};

Ref<TImage> ImageFrom(const PngPicture& picture, int flags) {
  const auto file = EncodePng(picture);
  std::string error;
  const Ref<TPixmap> pixmap = DecodePng(file.data(), file.size(), error);
  EXPECT_TRUE(pixmap) << error;
  return LoadImage(pixmap, flags);
}

Ref<TImage> Sheet(int flags) {
  PngPicture p;
  p.width = 4;
  p.height = 2;
  p.colorType = 2;
  for (const auto& row : kSheet)
    for (const Rgb& c : row)
      p.samples.insert(p.samples.end(),
                       {std::uint16_t(c.r), std::uint16_t(c.g), std::uint16_t(c.b)});
  return ImageFrom(p, flags);
}

}  // namespace

using PictureDrawing = GraphicsTest;

TEST_F(PictureDrawing, ASheetsFrameDrawsAloneAtNaturalSizeAndAsBlocksWhenScaledNearest) {
  const Ref<TImage> sheet = Sheet(0);
  const TPixelRect second{2, 0, 2, 2};
  for (int scale : {1, 3}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    Cls();
    DrawImagePart(sheet, 50, 40, 2.0f * scale, 2.0f * scale, second);
    const Ref<TPixmap> frame = Frame();
    Mismatches mismatches;
    for (int y = 38; y < 44 + 2 * scale; ++y)
      for (int x = 48; x < 54 + 2 * scale; ++x) {
        const int px = x - 50, py = y - 40;
        const bool in = px >= 0 && py >= 0 && px < 2 * scale && py < 2 * scale;
        mismatches.Colour(x, y, PixelOf(frame, x, y),
                          in ? kSheet[py / scale][2 + px / scale] : Rgb{255, 255, 255});
      }
    EXPECT_EQ(mismatches.Details(), "");
  }
}

TEST_F(PictureDrawing, ScaledUpNearestKeepsHardEdgesAndFilteredBlendsBetweenPixelCentres) {
  PngPicture p;
  p.width = 2;
  p.colorType = 0;
  p.samples = {0, 255};  // black, white
  // Eight columns for two pixels: column x samples the image at (x + 0.5) / 4.
  const int filtered[8] = {0, 0, 32, 96, 159, 223, 255, 255};
  for (int flags : {0, FILTEREDIMAGE}) {
    SCOPED_TRACE(flags ? "filtered" : "nearest");
    Cls();
    DrawImagePart(ImageFrom(p, flags), 10, 10, 8, 4, {0, 0, 2, 1});
    const Ref<TPixmap> frame = Frame();
    Mismatches mismatches;
    for (int x = 0; x < 8; ++x) {
      const int grey = flags ? filtered[x] : x < 4 ? 0 : 255;
      for (int y = 10; y < 14; ++y)
        mismatches.Colour(10 + x, y, PixelOf(frame, 10 + x, y), {grey, grey, grey},
                          flags ? DriverRounding() + 1 : 0);
    }
    EXPECT_EQ(mismatches.Details(), "");
  }
}

TEST_F(PictureDrawing, APartOutsideTheImageOrEmptyDrawsNothing) {
  const Ref<TImage> sheet = Sheet(0);
  const TPixelRect parts[] = {{3, 0, 2, 2}, {0, 1, 2, 2},  {-1, 0, 2, 2},
                              {0, 0, 0, 2}, {0, 0, 2, -1}, {2147483647, 0, 1, 1}};
  for (const TPixelRect& part : parts) {
    DrawImagePart(sheet, 20, 20, 8, 8, part);
    DrawImagePart(nullptr, 20, 20, 8, 8, {0, 0, 1, 1});
  }
  const Ref<TPixmap> frame = Frame();
  Mismatches mismatches;
  for (int y = 18; y < 30; ++y)
    for (int x = 18; x < 30; ++x) mismatches.Colour(x, y, PixelOf(frame, x, y), {255, 255, 255});
  EXPECT_EQ(mismatches.Details(), "");
}

namespace {

class PictureLooks : public InterfaceRenderTest {
 protected:
  void SetUp() override {
    before = UIDispatch::Active;
    UIDispatch::Active = &DispatchFor<TUIKinds::With<TUIPicture>>;
    InterfaceRenderTest::SetUp();
    if (HasFatalFailure()) return;
    // Neither body nor title bar: the picture lies straight on the background.
    host = TUIWindow::Create(100, 100, 600, 500, "", UIWINDOW_BACKGROUND);
  }
  void TearDown() override {
    InterfaceRenderTest::TearDown();
    UIDispatch::Active = before;
  }
  const UIDispatch* before = nullptr;
  Ref<TUIWindow> host;
};

}  // namespace

TEST_F(PictureLooks, APictureShowsItsPartScaledCutAtItsPlaceAndTranslucentWithItsWindow) {
  const Ref<TImage> sheet = Sheet(0);
  // The second frame at scale 4 is 8 x 8; the place lets 6 columns and 5 rows of it show.
  auto picture = TUIPicture::Create(host, 30, 40, 6, 5, sheet);
  picture->Part = {2, 0, 2, 2};
  picture->Scale = 4;
  struct Case {
    const char* name;
    float alpha;
  };
  for (const Case c : {Case{"opaque", 1.0f}, Case{"dragged, half translucent", 0.5f}}) {
    SCOPED_TRACE(c.name);
    host->A = c.alpha;
    const Ref<TPixmap> frame = DrawWindowsOver(kBackground);
    Mismatches mismatches;
    for (int y = 136; y < 152; ++y)
      for (int x = 126; x < 142; ++x) {
        const int px = x - 130, py = y - 140;
        const bool shown = px >= 0 && py >= 0 && px < 6 && py < 5;
        Rgb want = kBackground;
        if (shown) want = kSheet[py / 4][2 + px / 4];
        if (shown && c.alpha < 1) want = Mix(want, kBackground);
        mismatches.Colour(x, y, PixelOf(frame, x, y), want, c.alpha < 1 ? DriverRounding() + 1 : 0);
      }
    EXPECT_EQ(mismatches.Details(), "");
  }
  host->A = 1;

  // The whole image when no part is named; nothing without an image.
  picture->Part = {0, 0, 0, 0};
  picture->Scale = 1;
  picture->W = 10;
  EXPECT_EQ(picture->Shown(), (TPixelRect{0, 0, 4, 2}));
  Ref<TPixmap> frame = DrawWindowsOver(kBackground);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(PixelOf(frame, 130 + x, 141), kSheet[1][x]);
  EXPECT_EQ(PixelOf(frame, 134, 141), kBackground);
  picture->Image = nullptr;
  frame = DrawWindowsOver(kBackground);
  EXPECT_EQ(PixelOf(frame, 130, 140), kBackground);
}

TEST_F(PictureLooks, AWindowInFrontHidesThePictureAndOneBehindDoesNot) {
  auto picture = TUIPicture::Create(host, 30, 40, 8, 4, Sheet(0));
  picture->Scale = 2;
  // A window with a body of its own over the picture's right half (columns 134 on).
  auto front = TUIWindow::Create(134, 120, 200, 100, "Front", 0);
  const Ref<TImage> image = picture->Image;
  const auto drawn = [&](bool withPicture, bool frontOnTop) {
    picture->Image = withPicture ? image : nullptr;
    if (frontOnTop)
      front->BringToFront();
    else
      host->BringToFront();
    return DrawWindowsOver(kBackground);
  };
  for (bool frontOnTop : {true, false}) {
    SCOPED_TRACE(frontOnTop ? "the other window in front" : "the picture's window in front");
    const Ref<TPixmap> with = drawn(true, frontOnTop), without = drawn(false, frontOnTop);
    Mismatches mismatches;
    for (int y = 140; y < 144; ++y)
      for (int x = 130; x < 138; ++x) {
        const bool hidden = frontOnTop && x >= 134;
        const Rgb want = hidden ? PixelOf(without, x, y) : kSheet[(y - 140) / 2][(x - 130) / 2];
        mismatches.Colour(x, y, PixelOf(with, x, y), want);
      }
    EXPECT_EQ(mismatches.Details(), "");
  }
}
