// Window looks through the real renderer: the image each flag set renders, the outlined
// title, drawing over what is behind, translucency, and sizes that make no image.
#include <cstddef>
#include <iterator>
#include <string>

#include "Class/Interface/TUIButton.h"
#include "Class/Interface/TUIProgBar.h"
#include "Class/Interface/TUITextInput.h"
#include "Game.h"
#include "Global/Constants.h"
#include "InterfaceRenderFixture.h"
#include "Platform/Draw.h"

using namespace Platform;

namespace {

const Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kBarTint{147, 172, 206},
    kPanelTint{182, 199, 222}, kTitleColour{207, 218, 233}, kBackground{40, 90, 30};

bool OnOutline(int x, int y, int left, int top, int w, int h) {
  const bool inX = x >= left && x < left + w, inY = y >= top && y < top + h;
  return (inX && (y == top || y == top + h - 1)) || (inY && (x == left || x == left + w - 1));
}

bool Inside(int x, int y, int left, int top, int w, int h) {
  return x > left && x < left + w - 1 && y > top && y < top + h - 1;
}

// What pixel (x, y) of a window image with an empty title holds.
struct WindowPixel {
  bool transparent = false;
  bool black = false;
  Rgb shade{};  // when neither
};

WindowPixel ExpectedWindowPixel(bool body, bool titlebar, int W, int H, int x, int y) {
  const bool corner = (x == 0 || x == W - 1) && (y == 0 || y == H - 1);
  if (corner || (!body && !titlebar)) return {true};
  if (titlebar && y < 20) {
    if (!body && y == 19 && (x == 0 || x == W - 1)) return {true};  // the bar's own corners
    if (OnOutline(x, y, 0, 0, W, 20)) return {false, true};
    return {false, false, Tinted(kBarTint, ShadeGrey(y, 20))};
  }
  if (!body) return {true};
  const int innerTop = titlebar ? 25 : 5, innerH = titlebar ? H - 30 : H - 10;
  if (OnOutline(x, y, 0, 0, W, H) || OnOutline(x, y, 5, innerTop, W - 10, innerH))
    return {false, true};
  if (Inside(x, y, 5, innerTop, W - 10, innerH))
    return {false, false, Tinted(kPanelTint, ShadeGrey(y - innerTop, innerH))};
  return {false, false, Tinted(kBarTint, ShadeGrey(y, H))};
}

// The number of pixels of the pixmap that are not `colour`.
int CountOther(const Ref<TPixmap>& pixmap, const Rgb& colour) {
  int count = 0;
  for (int y = 0; y < pixmap->Height(); ++y)
    for (int x = 0; x < pixmap->Width(); ++x) count += PixelOf(pixmap, x, y) != colour;
  return count;
}

}  // namespace

using WindowLooks = InterfaceRenderTest;

TEST_F(WindowLooks, EachFlagSetRendersItsOpaqueAreaOutlinesAndShading) {
  struct Case {
    const char* name;
    int flags;
    bool body, titlebar;
    int H;
  };
  const Case cases[] = {
      {"default (body and title bar)", UIWINDOW_DEFAULT, true, true, 120},
      {"title bar only", UIWINDOW_TITLEBAR, false, true, 120},
      {"body only", UIWINDOW_BODY, true, false, 120},
      {"neither", UIWINDOW_BACKGROUND, false, false, 120},
      // Lower than the bar: only its first H rows, over a body that does not show.
      {"default, 12 rows high", UIWINDOW_DEFAULT, true, true, 12},
      {"title bar only, 12 rows high", UIWINDOW_TITLEBAR, false, true, 12},
  };
  const int W = 140, Y = 300;
  int X = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int H = c.H;
    const Ref<TUIWindow> window = TUIWindow::Create(X, Y, W, H, "", c.flags);
    EXPECT_EQ(CountOther(Frame(), kWhite), 0) << "rendering leaves the back buffer cleared";
    ASSERT_TRUE(window->Img);
    ASSERT_EQ(window->Img->Width(), W);
    ASSERT_EQ(window->Img->Height(), H);

    Mismatches image;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const WindowPixel want = ExpectedWindowPixel(c.body, c.titlebar, W, H, x, y);
        image.Alpha(x, y, ImageAlpha(window->Img, x, y), want.transparent ? 0 : 255);
        if (want.transparent) continue;
        if (want.black)
          image.Colour(x, y, ImageRgb(window->Img, x, y), kBlack);
        else
          image.Colour(x, y, ImageRgb(window->Img, x, y), want.shade, 2);
      }
    EXPECT_EQ(image.Count(), 0) << "image pixels:" << image.Details();

    // Drawn, the window shows its image where opaque and what is behind elsewhere, and
    // nothing around its rectangle.
    const Ref<TPixmap> frame = DrawWindowsOver(kBackground);
    Mismatches drawn;
    for (int y = -1; y <= H; ++y)
      for (int x = -1; x <= W; ++x) {
        const bool opaque = x >= 0 && x < W && y >= 0 && y < H && ImageAlpha(window->Img, x, y);
        drawn.Colour(x, y, PixelOf(frame, X + x, Y + y),
                     opaque ? ImageRgb(window->Img, x, y) : kBackground);
      }
    EXPECT_EQ(drawn.Count(), 0) << "drawn pixels:" << drawn.Details();
    X += W + 10;
  }
}

TEST_F(WindowLooks, TitleIsOutlinedInBlackAtFourFourAndCutAtTheRightEdge) {
  struct Case {
    std::string title;
    int W;
  };
  const Case cases[] = {
      {"", 200},
      {"Test Window", 200},
      {"BIG WINDOW!", 200},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 102},  // 208 pixels of text in a 102-pixel window
  };
  const int H = 60, X = 300;
  int Y = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const Ref<TUIWindow> window = TUIWindow::Create(X, Y, c.W, H, c.title, 0);
    ASSERT_TRUE(window->Img);
    ASSERT_EQ(window->Img->Width(), c.W) << "the image is the window's size whatever the title";

    // Rows 0 to 19: glyphs in the title colour, their direct neighbours black, the bar's
    // outline black, and the bar's shading everywhere else.
    Mismatches bar;
    int glyphPixels = 0, lastColumnGlyphs = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < c.W; ++x) {
        if (y == 0 && (x == 0 || x == c.W - 1)) continue;  // transparent corners
        const Rgb got = ImageRgb(window->Img, x, y);
        if (GlyphAt(c.title, x - 4, y - 4)) {
          bar.Colour(x, y, got, kTitleColour);
          ++glyphPixels;
          lastColumnGlyphs += x == c.W - 1;
        } else if (RimAt(c.title, x - 4, y - 4) || OnOutline(x, y, 0, 0, c.W, 20)) {
          bar.Colour(x, y, got, kBlack);
        } else {
          bar.Colour(x, y, got, Tinted(kBarTint, ShadeGrey(y, 20)), 2);
        }
      }
    EXPECT_EQ(bar.Count(), 0) << "title bar pixels:" << bar.Details();
    EXPECT_EQ(glyphPixels > 0, !c.title.empty());
    if (4 + TextWidth(c.title) > c.W) {
      EXPECT_GT(lastColumnGlyphs, 0) << "text up to the edge";
    }

    // The long title runs up to the window's last column and no further on screen.
    const Ref<TPixmap> frame = DrawWindowsOver(kBackground);
    for (int y = 0; y < 20; ++y)
      EXPECT_EQ(PixelOf(frame, X + c.W, Y + y), kBackground) << "row " << y;
    Y += H + 10;
  }
}

TEST_F(WindowLooks, TranslucentWindowAndItsWidgetsBlendByHalfWithWhatIsBehind) {
  Game::CreateDemoWindows();
  const Ref<TUIWindow> front = TestWindow2;  // over part of "Test Window"
  front->X += 2000;
  const Ref<TPixmap> behind = DrawWindowsOver(kBackground);
  front->X -= 2000;
  const Ref<TPixmap> opaque = DrawWindowsOver(kBackground);
  front->A = 0.5f;
  const Ref<TPixmap> translucent = DrawWindowsOver(kBackground);

  int r = 0, g = 0, b = 0;
  GetColor(r, g, b);
  EXPECT_EQ(Rgb(r, g, b), kWhite);
  EXPECT_EQ(GetAlpha(), 1.0f);
  EXPECT_EQ(GetBlend(), MASKBLEND);
  float ox = -1, oy = -1;
  GetOrigin(ox, oy);
  EXPECT_EQ(ox, 0.0f);
  EXPECT_EQ(oy, 0.0f);

  // Each opaque layer the window draws at a pixel goes half over what is there already:
  // the window image, then its widgets in order (a progress bar's background, then its fill).
  Mismatches blended;
  for (int y = front->Y; y < front->Y + front->H; ++y)
    for (int x = front->X; x < front->X + front->W; ++x) {
      Rgb want = PixelOf(behind, x, y);
      auto layer = [&](const Ref<TImage>& image, int left, int top) {
        const int ix = x - left, iy = y - top;
        if (ix >= 0 && iy >= 0 && ix < image->Width() && iy < image->Height() &&
            ImageAlpha(image, ix, iy))
          want = Mix(ImageRgb(image, ix, iy), want);
      };
      layer(front->Img, front->X, front->Y);
      bool text = false;
      for (const Ref<TObject>& child : *front->Panel->ChildList) {
        if (auto* button = As<TUIButton>(child))
          layer(button->Img[button->State], button->X, button->Y);
        if (auto* input = As<TUITextInput>(child)) layer(input->Img, input->X, input->Y);
        if (auto* bar = As<TUIProgBar>(child)) {
          layer(bar->Img[0], bar->X, bar->Y);
          const int fillW = (bar->W - 2) * bar->Progress / 100;
          if (x > bar->X && x <= bar->X + fillW && y > bar->Y && y < bar->Y + bar->H - 1)
            want = Mix(PixelOf(opaque, x, y), want);
          // The outlined text's five copies each blend on their own: not modelled here.
          const std::string percent = std::to_string(bar->Progress) + "%";
          const int tx = bar->X + bar->W / 2 - (TextWidth(percent) + 2) / 2;
          const int ty = bar->Y + 2 + bar->H / 2 - 9;
          text |= GlyphAt(percent, x - tx, y - ty) || RimAt(percent, x - tx, y - ty);
        }
      }
      if (!text) blended.Colour(x, y, PixelOf(translucent, x, y), want, 2);
    }
  EXPECT_EQ(blended.Count(), 0) << blended.Details();

  // A translucent window at the back: the window in front of it is drawn opaque again.
  front->A = 1.0f;
  TestWindow->A = 0.5f;
  const Ref<TPixmap> backTranslucent = DrawWindowsOver(kBackground);
  EXPECT_NE(PixelOf(backTranslucent, 150, 110), PixelOf(opaque, 150, 110));
  Mismatches frontOpaque;
  for (int y = front->Y; y < front->Y + front->H; ++y)
    for (int x = front->X; x < front->X + front->W; ++x)
      if (ImageAlpha(front->Img, x - front->X, y - front->Y))
        frontOpaque.Colour(x, y, PixelOf(backTranslucent, x, y), PixelOf(opaque, x, y));
  EXPECT_EQ(frontOpaque.Count(), 0) << frontOpaque.Details();
}

TEST_F(WindowLooks, ZeroOrNegativeSizesMakeNoImageAndDrawNothing) {
  struct Size {
    int w, h;
  };
  const Size sizes[] = {{0, 40}, {40, 0}, {-5, 40}, {40, -5}, {0, 0}};
  // An invisible host (no body, no title bar) for the widgets.
  const Ref<TUIWindow> host = TUIWindow::Create(100, 100, 300, 200, "", UIWINDOW_BACKGROUND);
  for (const Size& s : sizes) {
    SCOPED_TRACE(testing::Message() << s.w << " x " << s.h);
    const Ref<TUIWindow> window = TUIWindow::Create(500, 100, s.w, s.h, "Empty", 0);
    EXPECT_FALSE(window->Img);
    EXPECT_TRUE(window->Panel);
    host->AddButton(10, 10, s.w, s.h, "Click me!", 0);
    host->AddProgBar(10, 50, s.w, s.h, UIPROGBAR_SLIDER);  // its text would show at any size
    host->AddTextInput(10, 90, s.w, s.h, 0);
  }
  ASSERT_EQ(host->Panel->ChildList->Count(), 3 * std::size(sizes));
  for (std::size_t i = 0; i < host->Panel->ChildList->Count(); ++i) {
    SCOPED_TRACE(i);
    if (auto* button = Child<TUIButton>(host, i)) {
      for (const auto& image : button->Img) EXPECT_FALSE(image);
    }
    if (auto* bar = Child<TUIProgBar>(host, i)) {
      for (const auto& image : bar->Img) EXPECT_FALSE(image);
    }
    if (auto* input = Child<TUITextInput>(host, i)) {
      EXPECT_FALSE(input->Img);
    }
  }
  EXPECT_EQ(CountOther(DrawWindowsOver(kBackground), kBackground), 0);
}
