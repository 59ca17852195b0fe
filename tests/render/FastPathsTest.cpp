// The renderer's shortcuts change how a picture is made, never the picture: every scene is
// drawn with them on and off and must come out the same: pixel for pixel on llvmpipe, within
// the driver's own rounding elsewhere (DriverRounding). The draw-call counts pin what
// batching merges.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "Class/Interface/TInterface.h"
#include "Class/Interface/TUIButton.h"
#include "Class/Interface/TUIWindow.h"
#include "FrameHarness.h"
#include "Function/GenRgb.h"
#include "Game.h"
#include "InterfaceRenderFixture.h"
#include "Platform/RenderStats.h"

using namespace Platform;

namespace {

// The plain way samples bilinearly at texel centres and blends at full opacity where the
// shortcuts copy and write: equal in exact arithmetic, rounded by the driver (DriverRounding).
std::string Difference(const Ref<TPixmap>& fast, const Ref<TPixmap>& plain) {
  return PictureDifference(fast, plain, DriverRounding());
}

// The same for two images' RGBA pixels.
std::string Difference(const std::vector<std::uint8_t>& fast,
                       const std::vector<std::uint8_t>& plain) {
  if (fast.size() != plain.size()) return "different sizes";
  int differ = 0;
  for (std::size_t i = 0; i < fast.size(); ++i)
    differ += std::abs(fast[i] - plain[i]) > DriverRounding();
  return differ ? std::to_string(differ) + " channels differ" : "";
}

// Restores the default way of drawing even when a check fails.
struct FastPathsGuard {
  ~FastPathsGuard() { SetFastPaths(true); }
};

}  // namespace

// Generated stacks of windows, drawn as a frame draws them.
class FastPaths : public InterfaceRenderTest {
 protected:
  void TearDown() override {
    SetFastPaths(true);
    InterfaceRenderTest::TearDown();
  }
  // The windows drawn with and without the shortcuts.
  static std::string BothWays() {
    FastPathsGuard guard;
    SetFastPaths(true);
    const Ref<TPixmap> fast = DrawWindowsOver({90, 120, 150});
    SetFastPaths(false);
    const Ref<TPixmap> plain = DrawWindowsOver({90, 120, 150});
    return Difference(fast, plain);
  }
};

TEST_F(FastPaths, GeneratedWindowStacksLookTheSameWithAndWithoutThem) {
  const int flagSets[] = {0, 1, 2, 3};  // default, body only, title bar only, both
  for (int stack = 0; stack < 24; ++stack) {
    std::mt19937 rng(stack);
    auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    const int count = pick(1, 8);
    for (int i = 0; i < count; ++i) {
      // Mostly ordinary windows; some far off the screen or across its edges, some empty or
      // negative, some translucent.
      const int kind = pick(0, 9);
      int x = pick(-100, 900), y = pick(-60, 700), w = pick(30, 450), h = pick(21, 320);
      if (kind == 0) x = pick(-5000, -400), y = pick(900, 5000);
      if (kind == 1) w = pick(-20, 0);
      if (kind == 2) h = pick(-20, 0);
      auto window =
          TUIWindow::Create(x, y, w, h, "Stack " + std::to_string(stack), flagSets[pick(0, 3)]);
      if (pick(0, 1))
        window->AddButton(pick(-10, 60), pick(-10, 60), pick(5, 120), pick(5, 40), "Go", 0);
      if (pick(0, 2) == 0)
        window->AddProgBar(pick(0, 40), pick(0, 80), pick(4, 150), pick(4, 30), 0);
      if (pick(0, 2) == 0) window->AddTextInput(pick(0, 40), pick(0, 80), pick(10, 200), 20, 0);
      if (kind == 3 || kind == 4) window->A = 0.5f;
      if (pick(0, 3) == 0 && window->Panel->ChildList->Count() > 0) {
        if (auto* button = Child<TUIButton>(window, 0)) button->State = pick(0, 2);
      }
    }
    const std::string difference = BothWays();
    EXPECT_EQ(difference, "") << "stack " << stack;
    Game::InitTypeState();
    TInterface::Init();
  }
}

TEST_F(FastPaths, LooksRenderedWithAndWithoutThemAreTheSame) {
  FastPathsGuard guard;
  auto fast = TUIWindow::Create(10, 10, 300, 150, "Look", 0);
  fast->AddButton(10, 10, 100, 20, "Click me!", 0);
  SetFastPaths(false);
  auto plain = TUIWindow::Create(10, 10, 300, 150, "Look", 0);
  plain->AddButton(10, 10, 100, 20, "Click me!", 0);
  EXPECT_EQ(Difference(fast->Img->Pixels(), plain->Img->Pixels()), "");
  for (int s = 0; s < 3; ++s)
    EXPECT_EQ(Difference(Child<TUIButton>(fast, 0)->Img[s]->Pixels(),
                         Child<TUIButton>(plain, 0)->Img[s]->Pixels()),
              "")
        << "button look " << s;
}

// Every tint level times every texel level, in each channel: the exact opaque path must
// round products as the plain path does.
TEST_F(FastPaths, TintedImagesMatchAtEveryLevel) {
  auto pixmap = CreatePixmap(256, 1, PF_RGBA8888);
  for (int i = 0; i < 256; ++i) WritePixel(pixmap, i, 0, GenRgb(i, 255 - i, i * 37 & 255, 255));
  const Ref<TImage> levels = LoadImage(pixmap, -1);
  auto draw = [&](bool fast) {
    FastPathsGuard guard;
    SetFastPaths(fast);
    Cls();
    for (int c = 0; c < 256; ++c) {
      SetColor(c, c * 91 & 255, 255 - c);  // 91 is odd: every level once
      DrawImage(levels, 0, c);
    }
    SetColor(255, 255, 255);
    return GrabPixmap(0, 0, 256, 256);
  };
  EXPECT_EQ(Difference(draw(true), draw(false)), "");
}

TEST_F(FastPaths, HiddenPixelsAreNotSentToGL) {
  auto back = TUIWindow::Create(100, 100, 300, 150, "Back", 0);
  auto front = TUIWindow::Create(50, 50, 500, 400, "Front", 0);
  ResetRenderStats();
  DrawWindowsOver({255, 255, 255});
  // The front window hides the back one entirely: only its own pixels, less its four
  // transparent corners, are drawn.
  EXPECT_EQ(RenderStats().PixelsDrawn, 500 * 400 - 4);
}

// Demonstration frames: the program as it starts, and while a window is dragged (half
// transparent), made with and without the shortcuts.
TEST(FastPathsInTheProgram, DemonstrationAndADragLookTheSame) {
  FastPathsGuard guard;
  FrameHarness program;
  ASSERT_TRUE(program.Start()) << GraphicsError();
  auto frameBothWays = [&] {
    SetFastPaths(true);
    EXPECT_TRUE(program.Frame());
    const Ref<TPixmap> fast = program.Pixels();
    SetFastPaths(false);
    EXPECT_TRUE(program.Frame());  // the pointer stands still: the same picture is due
    return Difference(fast, program.Pixels());
  };
  EXPECT_EQ(frameBothWays(), "") << "start-up picture";
  ASSERT_TRUE(program.PressAt(250, 205));          // on BIG WINDOW!'s title bar
  ASSERT_TRUE(program.Pointer(180, 150).Frame());  // dragged over Test Window
  ASSERT_EQ(TestWindow2->A, 0.5f);
  EXPECT_EQ(frameBothWays(), "") << "translucent drag";
  ASSERT_EQ(TestWindow2->A, 0.5f);
}

// Draw calls for short sequences. Opaque pixels that show never overlap once what they hide
// is left out, so they are drawn grouped by texture; the rest keep their order after them.
class Batching : public GraphicsTest {};

TEST_F(Batching, RunsOfTheSameTextureAndModeShareADrawCall) {
  auto pixmap = CreatePixmap(4, 4, PF_RGBA8888);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) WritePixel(pixmap, x, y, GenRgb(200, 10, 10, 255));
  const Ref<TImage> image = LoadImage(pixmap, 0), same = LoadImage(pixmap, 0);
  WritePixel(pixmap, 0, 0, GenRgb(0, 0, 0, 255));
  const Ref<TImage> other = LoadImage(pixmap, 0);
  ASSERT_EQ(image->Texture(), same->Texture()) << "images with the same pixels share a texture";
  struct Case {
    const char* name;
    void (*draw)(const Ref<TImage>&, const Ref<TImage>&);
    std::int64_t drawCalls;
  };
  const Case cases[] = {
      {"ten plots",
       [](auto&, auto&) {
         for (int i = 0; i < 10; ++i) Plot(10 + 2 * i, 10);
       },
       1},
      // Glyphs need their mask, solid plots do not.
      {"plots and text",
       [](auto&, auto&) {
         Plot(5, 5);
         DrawText("ab", 20, 20);
         Plot(7, 5);
       },
       2},
      {"image, plot, image",
       [](auto& a, auto&) {
         DrawImage(a, 10, 10);
         Plot(50, 50);
         DrawImage(a, 30, 10);
       },
       2},
      {"image, text over it, image",
       [](auto& a, auto&) {
         DrawImage(a, 10, 10);
         DrawText("a", 11, 11);
         DrawImage(a, 30, 10);
       },
       2},
      // A stretched image partly under a later opaque one is drawn before it: it splits the
      // opaque run in two.
      {"image, stretched image, image over it",
       [](auto& a, auto& b) {
         DrawImage(a, 100, 10);
         DrawImageRect(b, 10, 10, 9.5f, 9.5f);
         DrawImage(a, 12, 12);
       },
       3},
      {"one image twice",
       [](auto& a, auto&) {
         DrawImage(a, 10, 10);
         DrawImage(a, 30, 10);
       },
       1},
      {"two images",
       [](auto& a, auto& b) {
         DrawImage(a, 10, 10);
         DrawImage(b, 30, 10);
       },
       2},
      {"mask then alpha",
       [](auto& a, auto&) {
         DrawImage(a, 10, 10);
         SetBlend(ALPHABLEND);
         SetAlpha(0.5f);
         DrawImage(a, 30, 10);
       },
       2},
      {"an image under one that hides it",
       [](auto& a, auto& b) {
         DrawImage(b, 10, 10);
         DrawImage(a, 10, 10);
       },
       1},
  };
  for (const Case& c : cases) {
    Cls();
    Flip(0);
    ResetRenderStats();
    c.draw(image, other);
    Frame();
    EXPECT_EQ(RenderStats().DrawCalls, c.drawCalls) << c.name;
    SetBlend(MASKBLEND);
    SetAlpha(1);
  }
}

TEST_F(Batching, AFullBatchIsSentEarlyAndLosesNothing) {
  ResetRenderStats();
  SetColor(0, 0, 0);
  // More plots than one batch holds, every one of them visible: 400 rows of 700 pixels.
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 700; ++x) Plot(x, y);
  SetColor(255, 255, 255);
  const Ref<TPixmap> frame = Frame();
  EXPECT_GE(RenderStats().Flushes, 2);
  int black = 0;
  for (int y = 0; y < 401; ++y)
    for (int x = 0; x < 701; ++x) black += PixelOf(frame, x, y) == Rgb{0, 0, 0};
  EXPECT_EQ(black, 400 * 700);
}

// A read of a corner right after a clear clears only that corner at first; whatever is read
// or shown afterwards must still be what a whole clear gives.
class ClearThenRead : public GraphicsTest {
 protected:
  struct Pictures {
    Ref<TPixmap> corner, cornerAgain, whole;
  };
  static Pictures Draw() {
    auto pixmap = CreatePixmap(8, 8, PF_RGBA8888);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) WritePixel(pixmap, x, y, GenRgb(40 * x, 30 * y, 200, 255));
    const Ref<TImage> image = LoadImage(pixmap, 0);
    SetClsColor(255, 0, 255);
    Cls();
    SetColor(0, 0, 0);
    DrawLine(0, 5, 1000, 700);  // far beyond the corner
    SetColor(255, 255, 255);
    SetBlend(ALPHABLEND);
    SetAlpha(0.5f);
    DrawImage(image, 10, 10);  // blended inside the corner: drawing it twice would show
    SetBlend(MASKBLEND);
    SetAlpha(1);
    Pictures p;
    p.corner = GrabPixmap(0, 0, 50, 40);
    DrawText("Ab", 20, 20);
    p.cornerAgain = GrabPixmap(5, 5, 30, 30);
    Plot(500, 500);
    p.whole = Frame();
    SetClsColor(255, 255, 255);
    Cls();
    return p;
  }
};

TEST_F(ClearThenRead, CornerReadsAndTheWholePictureMatchAWholeClear) {
  FastPathsGuard guard;
  SetFastPaths(true);
  const Pictures fast = Draw();
  SetFastPaths(false);
  const Pictures plain = Draw();
  EXPECT_EQ(Difference(fast.corner, plain.corner), "");
  EXPECT_EQ(Difference(fast.cornerAgain, plain.cornerAgain), "");
  EXPECT_EQ(Difference(fast.whole, plain.whole), "");
  EXPECT_EQ(PixelOf(fast.whole, 700, 5), Rgb(255, 0, 255)) << "cleared far from the corner too";
}
