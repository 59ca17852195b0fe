// A window told by the window system that its display's density changed (as when it is moved
// to a monitor of another density) takes that density's whole-number scale, and the program
// goes on as it was: its windows where they were, the bar's value, the same picture read back.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "Class/Interface/TUIProgBar.h"
#include "FrameHarness.h"
#include "Platform/Display.h"
#include "Platform/Graphics.h"
#include "Platform/Renderer.h"
#include "TestSystem.h"

using namespace Platform;

namespace {

constexpr int kDpi100 = 96;  // the system's 100 %

struct Density {
  int dpi, scale;
};

class DensityChange : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program.Start()) << GraphicsError(); }
  // The window goes on in later tests: it leaves at the ordinary density, whatever failed or
  // was skipped (a change sent is taken in by the next frame, which may be another test's).
  void TearDown() override {
    if (SendDensityChange(kDpi100)) FramesUntilTheWindowIs(1);
  }

  // Frames, the pointer held on the background, until the window system has the window's
  // client area at the picture's size times `scale` (the change is taken in with a frame's
  // events and the window system may size the window a little later); false after a deadline.
  bool FramesUntilTheWindowIs(int scale) {
    const TSize want{1024 * scale, 768 * scale};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
      if (!program.Pointer(kBackgroundX, kBackgroundY).Frame()) return false;
      if (TestSystem::TestWindowRoom().client == want) break;
    } while (std::chrono::steady_clock::now() < deadline);
    // One more frame, which shows whatever the resizing itself reported.
    return program.Pointer(kBackgroundX, kBackgroundY).Frame() &&
           TestSystem::TestWindowRoom().client == want;
  }

  static constexpr int kBackgroundX = 900, kBackgroundY = 700;  // on no window
  FrameHarness program;
};

// The pixels where two pictures of the same size differ, with the first few named.
std::string Differences(const Ref<TPixmap>& a, const Ref<TPixmap>& b) {
  if (a->Width() != b->Width() || a->Height() != b->Height())
    return std::to_string(b->Width()) + " x " + std::to_string(b->Height()) + " instead of " +
           std::to_string(a->Width()) + " x " + std::to_string(a->Height());
  Mismatches mismatches;
  for (int y = 0; y < a->Height(); ++y)
    for (int x = 0; x < a->Width(); ++x)
      mismatches.Colour(x, y, PixelOf(b, x, y), PixelOf(a, x, y));
  return mismatches.Details();
}

TEST_F(DensityChange, TheWindowTakesTheScaleOfTheNewDensityAndTheProgramGoesOnAsItWas) {
  // Something to keep: "Test Window" dragged onto BIG WINDOW!'s lower right, the bar set to 76%
  // (at (216, 266), 100 wide: x = 291 gives (291 - 217) / 97 * 100).
  ASSERT_TRUE(program.Drag(150, 105, 450, 385));
  ASSERT_TRUE(program.Click(291, 270));
  ASSERT_TRUE(program.Pointer(kBackgroundX, kBackgroundY).Frame());
  const auto* bar = program.Child<TUIProgBar>(TestWindow2, 0);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->Progress, 76);
  ASSERT_EQ(TestWindow->X, 400);
  ASSERT_EQ(TestWindow->Y, 380);
  const Ref<TObject> front = (*TUIWindow::WindowList)[1];
  const Ref<TPixmap> before = program.Pixels();

  if (!SendDensityChange(192))
    GTEST_SKIP() << "this window system has no message telling a window that its display's "
                    "density changed (Windows alone has: WM_DPICHANGED)";
  const TestSystem::WindowRoom room = TestSystem::TestWindowRoom();
  if (room.usable.width < 2048 + room.frame.width || room.usable.height < 1536 + room.frame.height)
    GTEST_SKIP() << "the desktop's " << room.usable.width << " x " << room.usable.height
                 << " cannot hold a 2048 x 1536 window (scripts/windows gives the Windows suites "
                    "a screen of 2560 x 1600)";

  for (const Density& density : {Density{192, 2}, Density{kDpi100, 1}}) {
    SCOPED_TRACE(std::to_string(density.dpi) + " DPI");
    if (density.dpi != 192) {
      ASSERT_TRUE(SendDensityChange(density.dpi));
    }
    ASSERT_TRUE(FramesUntilTheWindowIs(density.scale))
        << "the client area stayed " << TestSystem::TestWindowRoom().client.width << " x "
        << TestSystem::TestWindowRoom().client.height;
    EXPECT_EQ(ShowScale(), density.scale);
    EXPECT_EQ(Render::PresentPlacement(),
              (TPlacement{density.scale, 0, 0, {1024 * density.scale, 768 * density.scale}}));
    EXPECT_EQ(GraphicsWidth(), 1024);
    EXPECT_EQ(GraphicsHeight(), 768);

    EXPECT_EQ(Differences(before, program.Pixels()), "") << "the picture read back";
    EXPECT_EQ(bar->Progress, 76);
    EXPECT_EQ(TestWindow->X, 400);
    EXPECT_EQ(TestWindow->Y, 380);
    ASSERT_EQ(TUIWindow::WindowList->Count(), 2u);
    EXPECT_EQ((*TUIWindow::WindowList)[1], front) << "the same window in front";
  }
}

}  // namespace
