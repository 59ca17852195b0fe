// The interface under a real pointer: button looks, progress-bar clicks, dragging windows.
//
// The program sees a press in one frame and acts on it in the next, so every step waits for
// the screen to show its effect before the next step starts.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "CpuLoad.h"
#include "Palette.h"
#include "Session.h"

namespace e2e {
namespace {

class Interaction : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.WaitUntil({{"Test Window's top outline", 101, 100, kBlack},
                                   {"BIG WINDOW!'s top outline", 201, 200, kBlack}}));
  }

  Session session;
};

// Test Window's button: (116, 136), 100 x 20. Its face is checked on row 2 (top quarter) and
// row 17 (bottom quarter), left of the caption.
Look ButtonLook(Rgb top, Rgb bottom) {
  return {{"button face, top", 120, 138, top, kShaded},
          {"button face, bottom", 120, 153, bottom, kShaded}};
}

TEST_F(Interaction, ButtonShowsHoverWhilePointedAtAndPressedWhileHeld) {
  const Look normal = ButtonLook(kButtonNormal, Shade(kButtonNormal, 17, 20));
  const Look hover = ButtonLook(kButtonHover, Shade(kButtonHover, 17, 20));
  const Look pressed =
      ButtonLook(Shade(kButtonPressed, 2, 20, true), Shade(kButtonPressed, 17, 20, true));

  session.MoveTo(160, 145);
  ASSERT_TRUE(session.WaitUntil(hover)) << "hover look";

  session.Press();
  std::optional<Screenshot> held = session.WaitUntil(pressed);
  ASSERT_TRUE(held) << "pressed look";
  // Pressing a button raises its window: Test Window now covers BIG WINDOW!'s top outline.
  EXPECT_TRUE(
      Shows(*held, {{"Test Window in front", 201, 200, Shade(kPanelTint, 75, 120), kShaded}}));

  session.Release();
  ASSERT_TRUE(session.WaitUntil(hover)) << "hover look after the release";

  session.MoveTo(700, 150);
  EXPECT_TRUE(session.WaitUntil(normal)) << "normal look once the pointer has left";
}

// BIG WINDOW!'s bar: (216, 266), 100 x 20. A click at x sets
// Progress = trunc((x - 217) / 97 * 100), and the fill covers 98 * Progress / 100 pixels from
// x = 217. Row 267 is clear of the percentage text.
struct BarClick {
  int x;              // where the click lands
  int progress;       // what it sets
  int lastFilled;     // the last pixel wholly inside the fill, or 0 for none
  int firstUnfilled;  // the first pixel wholly past it
  Rgb unfilled;       // what that pixel shows
};

void PrintTo(const BarClick& click, std::ostream* os) {
  *os << "click at x = " << click.x << " for " << click.progress << "%";
}

class ProgressBarClick : public Interaction, public ::testing::WithParamInterface<BarClick> {};

TEST_P(ProgressBarClick, SetsTheFillFromThePointerAndIgnoresDraggingAfterwards) {
  const BarClick& click = GetParam();
  Look expected = {{"first unfilled pixel", click.firstUnfilled, 267, click.unfilled, kShaded}};
  if (click.lastFilled > 0)
    expected.push_back({"last filled pixel", click.lastFilled, 267, kFieldFace, kShaded});

  session.MoveTo(click.x, 276);
  session.Press();
  ASSERT_TRUE(session.WaitUntil(expected)) << "fill for " << click.progress << "%";

  // Only the press sets the value: moving while the button is held changes nothing.
  session.GlideTo(click.x + 40, 276, 5);
  std::optional<Screenshot> dragged = session.WaitUntil(expected);
  session.Release();
  ASSERT_TRUE(dragged);
  EXPECT_TRUE(Shows(*dragged, expected));
}

INSTANTIATE_TEST_SUITE_P(
    , ProgressBarClick,
    ::testing::Values(
        // Leftmost clickable column: 1% is under one pixel of fill, so 218 is background.
        BarClick{218, 1, 0, 218, kBarBackground},
        // 80 right of the bar's left edge: 81%, fill to x = 296.38.
        BarClick{296, 81, 295, 297, kBarBackground},
        // Rightmost clickable column: 100%, the fill reaches the right frame.
        BarClick{314, 100, 314, 315, kBlack}),
    [](const ::testing::TestParamInfo<BarClick>& info) {
      return "Percent" + std::to_string(info.param.progress);
    });

// Quick clicks by the window system on BIG WINDOW!'s bar, alternately at three quarters (76%)
// and at x = 241 (24%), each by xdotool's click (release 12 ms after the press) or with press
// and release back to back: every one sets the bar as a press held for a while does (above),
// 20 in a row, and 20 more with every core busy, when slow frames gather the events.
TEST_F(Interaction, QuickClicksOnTheBarSetItAsHeldClicksDo) {
  const BarClick spots[] = {{291, 76, 290, 292, kBarBackground},
                            {241, 24, 239, 241, kBarBackground}};
  for (bool loaded : {false, true}) {
    std::optional<CpuLoad> load;
    if (loaded) load.emplace();
    for (int i = 0; i < 20; ++i) {
      const BarClick& spot = spots[i % 2];
      const bool backToBack = i % 4 >= 2;
      SCOPED_TRACE(testing::Message() << "click " << i + 1 << (loaded ? ", loaded" : "")
                                      << (backToBack ? ", back to back" : ", xdotool click"));
      session.MoveTo(spot.x, 276);
      if (backToBack)
        session.QuickClicks();
      else
        session.Click();
      ASSERT_TRUE(session.WaitUntil(
          {{"last filled pixel", spot.lastFilled, 267, kFieldFace, kShaded},
           {"first unfilled pixel", spot.firstUnfilled, 267, spot.unfilled, kShaded}}))
          << spot.progress << "%";
    }
  }
}

// Drags run with every core busy: frames get slow and pointer motion arrives while a frame
// runs, which is when a lost motion would leave the window behind the pointer for good.
class DragUnderLoad : public Interaction {
 protected:
  CpuLoad load;
};

TEST_F(DragUnderLoad, DraggedWindowIsTranslucentWhileHeldThenInFrontAndOpaque) {
  // Test Window's title bar; the drag moves it by (150, 150) to (250, 250), over BIG WINDOW!.
  session.MoveTo(250, 110);
  session.Press();
  ASSERT_TRUE(session.WaitUntil({
      {"Test Window's top outline, half over white", 300, 100, Blend(kBlack, kWhite, 0.5), kShaded},
      {"Test Window's bottom outline, half over BIG WINDOW!", 350, 249,
       Blend(kBlack, kPanelTint, 0.5), kShaded},
  })) << "translucent and in front once held";

  session.GlideTo(400, 260, 6);
  ASSERT_TRUE(session.WaitUntil({
      {"where Test Window was", 300, 100, kWhite},
      {"Test Window's top outline, half over BIG WINDOW!", 400, 250, Blend(kBlack, kPanelTint, 0.5),
       kShaded},
  })) << "moved with the pointer, still translucent";

  session.Release();
  std::optional<Screenshot> dropped = session.WaitUntil({
      {"Test Window's top outline, opaque", 400, 250, kBlack},
  });
  ASSERT_TRUE(dropped) << "opaque after the release";
  const Look inFront = {
      {"Test Window's top-right corner shows BIG WINDOW! behind", 549, 250, kPanelTint, kShaded},
      {"Test Window's top outline", 251, 250, kBlack},
      {"Test Window's title bar over BIG WINDOW!", 400, 252, kWindowTint, kShaded},
      {"Test Window's client area", 256, 276, kPanelTint, kShaded},
      {"Test Window's button, moved along", 267, 286, kBlack},
      {"BIG WINDOW!'s top outline, left uncovered", 201, 200, kBlack},
  };
  EXPECT_TRUE(Shows(*dropped, inFront));
}

TEST_F(DragUnderLoad, WindowDroppedPastTheLeftEdgeComesBackToXZero) {
  // BIG WINDOW!'s title bar, dragged 300 pixels left: to x = -100 while held.
  session.MoveTo(500, 210);
  session.Press();
  ASSERT_TRUE(session.WaitUntil({
      {"BIG WINDOW!'s top outline, half over white", 500, 200, Blend(kBlack, kWhite, 0.5), kShaded},
  })) << "translucent once held";

  session.GlideTo(200, 210, 6);
  ASSERT_TRUE(session.WaitUntil({
      {"BIG WINDOW!'s top outline near the left edge", 50, 200, Blend(kBlack, kWhite, 0.5),
       kShaded},
      {"BIG WINDOW!'s right outline at x = 299", 299, 400, Blend(kBlack, kWhite, 0.5), kShaded},
      {"where BIG WINDOW!'s right outline was", 599, 400, kWhite},
  })) << "partly off the screen while held";

  session.Release();
  std::optional<Screenshot> dropped = session.WaitUntil({
      {"BIG WINDOW!'s left outline at x = 0", 0, 300, kBlack},
  });
  ASSERT_TRUE(dropped) << "back on the screen after the release";
  EXPECT_TRUE(Shows(*dropped, {
                                  {"BIG WINDOW!'s top-left corner (transparent)", 0, 200, kWhite},
                                  {"BIG WINDOW!'s top outline, opaque", 50, 200, kBlack},
                                  {"BIG WINDOW!'s right outline at x = 399", 399, 300, kBlack},
                                  {"right of BIG WINDOW!", 400, 300, kWhite},
                              }));
}

// Test Window (300 x 150), opaque, with its top-left corner at (x, y), clear of other windows.
Look TestWindowAt(int x, int y) {
  return {{"top outline", x + 1, y, kBlack},          {"above it", x + 1, y - 1, kWhite},
          {"left outline", x, y + 1, kBlack},         {"left of it", x - 1, y + 1, kWhite},
          {"right outline", x + 299, y + 1, kBlack},  {"right of it", x + 300, y + 1, kWhite},
          {"bottom outline", x + 1, y + 149, kBlack}, {"below it", x + 1, y + 150, kWhite}};
}

TEST_F(DragUnderLoad, WindowLandsExactlyWhereThePointerTakesItDragAfterDrag) {
  // Each step: Test Window from one place to the next, held 150, 10 into its title bar.
  const std::pair<int, int> places[] = {{100, 100}, {650, 40}, {680, 590}, {30, 560}, {660, 30}};
  for (std::size_t i = 1; i < std::size(places); ++i) {
    const auto [fromX, fromY] = places[i - 1];
    const auto [toX, toY] = places[i];
    SCOPED_TRACE("drag " + std::to_string(i) + " to " + std::to_string(toX) + ", " +
                 std::to_string(toY));
    session.MoveTo(fromX + 150, fromY + 10);
    session.Press();
    ASSERT_TRUE(session.WaitUntil({{"held: the top outline half over white", fromX + 20, fromY,
                                    Blend(kBlack, kWhite, 0.5), kShaded}}));
    session.GlideTo(toX + 150, toY + 10, 8);
    // The hand rests before letting go, as the input is polled: a motion and a release that
    // reach the same frame (a slow one: every core is busy) count as a release where the
    // window last was.
    ASSERT_TRUE(session.WaitUntil({{"held at the destination: the top outline half over white",
                                    toX + 20, toY, Blend(kBlack, kWhite, 0.5), kShaded}}));
    session.Release();
    ASSERT_TRUE(session.WaitUntil(TestWindowAt(toX, toY)));
  }
}

}  // namespace
}  // namespace e2e
