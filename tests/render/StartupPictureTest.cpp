// The start-up picture: the demonstration windows drawn as the program's first frame does.
#include <string_view>

#include "Class/Interface/TUIButton.h"
#include "Game.h"
#include "InterfaceRenderFixture.h"

using namespace Platform;

namespace {

const Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0};

// Checks that the glyph pixels of `text`, drawn with its top-left at (left, top), have
// `colour` in the frame, and that there are some.
void ExpectText(const Ref<TPixmap>& frame, std::string_view text, int left, int top,
                const Rgb& colour) {
  Mismatches m;
  int glyphs = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8 * static_cast<int>(text.size()); ++x)
      if (GlyphAt(text, x, y)) {
        ++glyphs;
        m.Colour(left + x, top + y, PixelOf(frame, left + x, top + y), colour);
      }
  EXPECT_GT(glyphs, 0);
  EXPECT_EQ(m.Count(), 0) << text << m.Details();
}

}  // namespace

using StartupPicture = InterfaceRenderTest;

TEST_F(StartupPicture, BigWindowIsInFrontAndTheWidgetsSitInTheirClientAreas) {
  Game::CreateDemoWindows();
  const Ref<TPixmap> frame = DrawWindowsOver(kWhite);

  EXPECT_EQ(PixelOf(frame, 100, 100), kWhite) << "transparent corner of \"Test Window\"";
  EXPECT_EQ(PixelOf(frame, 101, 100), kBlack) << "its outline";
  ExpectText(frame, "Test Window", 104, 104, {207, 218, 233});
  ExpectText(frame, "BIG WINDOW!", 204, 204, {207, 218, 233});

  // In the overlap "BIG WINDOW!" shows its own look and its first button; only its
  // transparent corner lets "Test Window" through.
  const Ref<TImage>& front = TestWindow2->Img;
  const Ref<TImage>& button = Child<TUIButton>(TestWindow2, 0)->Img[0];  // at (216, 236)
  Mismatches overlap;
  for (int y = 200; y < 250; ++y)
    for (int x = 200; x < 400; ++x) {
      Rgb want = ImageAlpha(front, x - 200, y - 200) ? ImageRgb(front, x - 200, y - 200)
                                                     : ImageRgb(TestWindow->Img, x - 100, y - 100);
      if (x >= 216 && x < 316 && y >= 236 && ImageAlpha(button, x - 216, y - 236))
        want = ImageRgb(button, x - 216, y - 236);
      overlap.Colour(x, y, PixelOf(frame, x, y), want);
    }
  EXPECT_EQ(overlap.Count(), 0) << overlap.Details();
  EXPECT_NE(PixelOf(frame, 200, 200), kWhite) << "\"Test Window\" behind the clipped corner";

  // "Test Window"'s button at (116, 136): the corner shows the inner panel, then the frame,
  // and the caption centred 4 pixels below the middle: (116 + 50 - 37, 136 + 10 + 4 - 9).
  EXPECT_EQ(PixelOf(frame, 116, 136), ImageRgb(TestWindow->Img, 16, 36));
  EXPECT_EQ(PixelOf(frame, 117, 136), kBlack);
  ExpectText(frame, "Click me!", 129, 141, {205, 217, 233});

  // The progress bar at (216, 266) shows 50% in white centred on (266, 278).
  ExpectText(frame, "50%", 216 + 50 - 13, 266 + 2 + 10 - 9, kWhite);
  // The text field at (216, 426): its corner shows the window's inner panel.
  EXPECT_EQ(PixelOf(frame, 216, 426), ImageRgb(TestWindow2->Img, 16, 226));
  EXPECT_EQ(PixelOf(frame, 217, 426), kBlack);
}
