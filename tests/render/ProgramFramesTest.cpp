// The real program, frame by frame under scripted input, checked on the frames' pixels.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include "AllocationCounter.h"
#include "Class/Interface/TUIButton.h"
#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIProgBar.h"
#include "Class/Interface/TUIWindow.h"
#include "Class/TMouse.h"
#include "FrameHarness.h"
#include "Game.h"
#include "Platform/Draw.h"
#include "Platform/Graphics.h"
#include "Platform/Input.h"
#include "Platform/List.h"
#include "Platform/WindowEvents.h"

using namespace Platform;

namespace {

const Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0};

class ProgramFrames : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program.Start()) << GraphicsError(); }

  FrameHarness program;
};

TEST_F(ProgramFrames, DraggedWindowAndItsWidgetsAreTranslucentThenOpaqueOnRelease) {
  ASSERT_TRUE(program.Pointer(150, 105).Frame());
  const Ref<TPixmap> before = program.Pixels();

  ASSERT_TRUE(program.PressAt(150, 105));  // on "Test Window"'s title bar
  EXPECT_EQ(TUIWindow::WindowList->Count(), 2u);
  EXPECT_EQ((*TUIWindow::WindowList)[1], TestWindow) << "raised in the hit frame";
  ASSERT_TRUE(program.Pointer(250, 205).Frame());  // dragged by (100, 100) onto BIG WINDOW
  EXPECT_EQ(TestWindow->X, 200);
  EXPECT_EQ(TestWindow->Y, 200);

  // A body pixel of Test Window over BIG WINDOW's body, and a pixel of its button over
  // BIG WINDOW's button: each half the window's colour and half what is behind.
  const Rgb body = ImageRgb(TestWindow->Img, 100, 60);
  EXPECT_TRUE(Near(program.At(300, 260), Mix(body, PixelOf(before, 300, 260)), 2))
      << program.At(300, 260);
  const auto* button = program.Child<TUIButton>(TestWindow, 0);
  ASSERT_NE(button, nullptr);
  const Rgb face = ImageRgb(button->Img[0], 50, 5);
  const Rgb under = Mix(ImageRgb(TestWindow->Img, 66, 41), PixelOf(before, 266, 241));
  EXPECT_TRUE(Near(program.At(266, 241), Mix(face, under), 2)) << program.At(266, 241);

  ASSERT_TRUE(program.Release().Frame());
  EXPECT_EQ(program.At(300, 260), body) << "opaque again in the release frame";
  EXPECT_EQ(program.At(266, 241), face);
}

TEST_F(ProgramFrames, WindowReleasedPastTheLeftEdgeComesBackToZero) {
  ASSERT_TRUE(program.PressAt(150, 105));
  ASSERT_TRUE(program.Pointer(-50, 105).Frame());  // X = -100
  EXPECT_EQ(TestWindow->X, -100);
  ASSERT_TRUE(program.Release().Frame());
  EXPECT_EQ(TestWindow->X, 0);
  EXPECT_EQ(program.At(0, 100), kWhite) << "transparent corner at the screen's edge";
  EXPECT_EQ(program.At(1, 100), kBlack);
  EXPECT_EQ(program.At(0, 110), kBlack) << "left outline at x = 0";
  EXPECT_EQ(program.At(299, 110), kBlack) << "right outline";
  EXPECT_EQ(program.At(300, 110), kWhite);
}

TEST_F(ProgramFrames, FocusLostMidDragEndsTheDragThroughTheReleaseAndRewindsTheWheel) {
  program.Wheel(3);
  ASSERT_TRUE(program.PressAt(150, 105));          // Test Window's title bar: held and locked
  ASSERT_TRUE(program.Pointer(250, 155).Frame());  // dragged by (100, 50)
  ASSERT_EQ(TestWindow->A, 0.5f);
  EXPECT_TRUE(Near(program.At(300, 150), Mix(kBlack, kWhite), 1)) << "the top outline, translucent";

  ASSERT_TRUE(QueueWindowEvent(WindowEvent::FocusLost));
  ASSERT_TRUE(program.Frame());
  EXPECT_EQ(TestWindow->A, 1.0f) << "StopDrag ran";
  EXPECT_EQ(TMouse::Locked(), 0);
  EXPECT_EQ(TestWindow->X, 200);
  EXPECT_EQ(program.At(300, 150), kBlack) << "opaque";
  EXPECT_EQ(MouseZ(), 0);
  EXPECT_EQ(TMouse::ZSpeed(), -3);

  ASSERT_TRUE(program.Pointer(400, 300).Frame());
  EXPECT_EQ(TestWindow->X, 200) << "no longer held";
}

TEST_F(ProgramFrames, ClickingTheProgressBarMovesTheFillEndAndText) {
  // The bar is at (216, 266), 100 x 20: x = 291 gives (291 - 217) / 97 * 100 = 76.
  ASSERT_TRUE(program.PressAt(291, 270));
  const auto* bar = program.Child<TUIProgBar>(TestWindow2, 0);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->Progress, 76);
  // Fill width (100 - 2) * 0.76 = 74.48 from x = 217: columns 217 to 290.
  const Rgb fill{181, 198, 221}, background{112, 146, 190};
  EXPECT_TRUE(Near(program.At(290, 268), fill, 4)) << program.At(290, 268);
  EXPECT_TRUE(Near(program.At(292, 268), background, 4)) << program.At(292, 268);
  EXPECT_TRUE(Near(program.At(218, 268), fill, 4)) << program.At(218, 268);

  // The text "76%" is centred on (266, 276): its glyphs are white with black rims.
  int white = 0;
  for (int y = 267; y < 285; ++y)
    for (int x = 252; x < 280; ++x) white += program.At(x, y) == kWhite;
  EXPECT_GT(white, 20);

  ASSERT_TRUE(program.Pointer(220, 270).Frame());  // held and moved: no second click
  EXPECT_EQ(bar->Progress, 76);
}

TEST_F(ProgramFrames, AQuickClickOnTheBarSetsItAsAHeldClickDoes) {
  // Press and release before one frame, at three quarters of the bar (76%): the release is
  // held back, so the frames run as for a click held through its hit frame.
  const Rgb fill{181, 198, 221}, background{112, 146, 190};
  const auto* bar = program.Child<TUIProgBar>(TestWindow2, 0);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(program.Pointer(291, 270).PressAndRelease().Frame());
  EXPECT_EQ(bar->Progress, 50) << "the press frame";
  ASSERT_TRUE(program.Frame());
  EXPECT_EQ(bar->Progress, 76) << "the hit frame";
  EXPECT_EQ(TMouse::Locked(), 1);
  EXPECT_TRUE(Near(program.At(290, 268), fill, 4)) << program.At(290, 268);
  EXPECT_TRUE(Near(program.At(292, 268), background, 4)) << program.At(292, 268);
  ASSERT_TRUE(program.Frame());
  EXPECT_EQ(TMouse::Locked(), 0) << "the release frame";

  // The same through the window system's own queue, as the program's event pump meets it: a
  // press and release at x = 241, (241 - 217) / 97 * 100 = 24%.
  ASSERT_TRUE(QueueWindowEvent(WindowEvent::ButtonDown, 1, 241, 270));
  ASSERT_TRUE(QueueWindowEvent(WindowEvent::ButtonUp, 1, 241, 270));
  ASSERT_TRUE(program.Frames(3));
  EXPECT_EQ(bar->Progress, 24);
  EXPECT_EQ(TMouse::Locked(), 0);
  // Fill width 98 * 0.24 = 23.52 from x = 217: columns 217 to 239.
  EXPECT_TRUE(Near(program.At(239, 268), fill, 4)) << program.At(239, 268);
  EXPECT_TRUE(Near(program.At(241, 268), background, 4)) << program.At(241, 268);
}

TEST_F(ProgramFrames, ButtonShowsHoverPressedAndHoverAgainAfterRelease) {
  // BIG WINDOW's large button is at (306, 326), 200 x 60; row 327 is its face's top row.
  const Rgb hover{207, 218, 233}, pressedTop = Tinted({55, 55, 110}, 195);
  // The hit test sees where the widgets were drawn in the previous frame: none before the
  // first.
  ASSERT_TRUE(program.Pointer(406, 340).Frames(2));
  EXPECT_TRUE(Near(program.At(406, 327), hover, 2)) << program.At(406, 327);

  ASSERT_TRUE(program.PressAt(406, 340));
  ASSERT_TRUE(program.Frame());
  EXPECT_TRUE(Near(program.At(406, 327), pressedTop, 2)) << program.At(406, 327);
  ASSERT_TRUE(program.Pointer(700, 600).Frame());  // dragged off: still pressed
  EXPECT_TRUE(Near(program.At(406, 327), pressedTop, 2)) << program.At(406, 327);

  ASSERT_TRUE(program.Release().Frame());  // released away from it
  ASSERT_TRUE(program.Frame());
  EXPECT_TRUE(Near(program.At(406, 327), Rgb(147, 172, 206), 2)) << program.At(406, 327);
}

TEST_F(ProgramFrames, PixelsOffTheScreenAreATestErrorNotBlack) {
  ASSERT_TRUE(program.Frame());
  const std::pair<int, int> offScreen[] = {{-1, 0}, {0, -1}, {1024, 100}, {100, 768}, {INT_MIN, 0}};
  for (const auto& [x, y] : offScreen) {
    SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
    Rgb read{};
    EXPECT_NONFATAL_FAILURE(read = program.At(x, y), "is not on the 1024 x 768 screen");
    EXPECT_NE(read, kBlack);
  }
  EXPECT_FALSE(program.RegionIs(1020, 0, 8, 1, kWhite)) << "a region reaching off the screen";
  EXPECT_EQ(program.At(1023, 767), kWhite) << "the last pixel is on it";
}

TEST_F(ProgramFrames, GesturesRunTheFramesAPressNeeds) {
  // Click on the progress bar at x = 291 (76%), then drag "Test Window" by (50, 20) in two
  // steps: both count, and the dragged window is opaque and at rest afterwards.
  ASSERT_TRUE(program.Click(291, 270));
  EXPECT_EQ(program.Child<TUIProgBar>(TestWindow2, 0)->Progress, 76);
  EXPECT_EQ(TMouse::Locked(), 0) << "released";
  ASSERT_TRUE(program.Drag(150, 105, 200, 125, 2));
  EXPECT_EQ(TestWindow->X, 150);
  EXPECT_EQ(TestWindow->Y, 120);
  EXPECT_EQ(TestWindow->A, 1.0f);
  const auto* button = program.Child<TUIButton>(TestWindow, 0);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(program.Shows(button->Img[0], 166, 156)) << "moved with its window";
  EXPECT_TRUE(program.RegionIs(0, 0, 100, 100, kWhite));
}

TEST_F(ProgramFrames, EscapeOrACloseRequestEndsTheLoop) {
  ASSERT_TRUE(program.Frame());
  EXPECT_FALSE(program.Key(27).Frame());
  EXPECT_TRUE(program.Frame()) << "the Escape press was consumed";
  EXPECT_FALSE(program.CloseRequest().Frame());
  EXPECT_TRUE(program.Frame()) << "the close request was consumed";
  // Both at once: Escape ends the loop and the close request stays pending.
  EXPECT_FALSE(program.Key(27).CloseRequest().Frame());
  EXPECT_FALSE(program.Frame());
  EXPECT_TRUE(program.Frame());
}

TEST_F(ProgramFrames, SteadyFramesAllocateNothingWithTheRealRenderer) {
  program.KeepPixels(false);  // reading frames back allocates; the program does not
  auto script = [this] {
    program.Pointer(406, 340).Frames(3);  // hover a button
    program.Pointer(150, 105).Press();    // drag a window, translucent
    program.Frames(3);
    program.Pointer(400, 400).Frames(2);
    program.Release().Frames(2);
    program.Pointer(291, 270).Press().Frames(3);  // click the progress bar
    program.Release().Frames(2);
    // A double click on a button, delivered within one frame: two clicks played out.
    program.Pointer(406, 340).PressAndRelease().PressAndRelease().Frames(7);
  };
  // The first run warms up the GL driver, which builds code for each new drawing state once.
  script();
  AllocationCounter::Start();
  script();
  EXPECT_EQ(AllocationCounter::Stop(), 0);
}

}  // namespace
