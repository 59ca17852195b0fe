// The label, text box and gauge kinds in a program of their own, frame by frame through the
// frame harness: the wheel scrolls a text box only while the pointer is over it with nothing
// in front, and a gauge is never hit, never changes its look and tells the program nothing.
#include <gtest/gtest.h>

#include <string>

#include "Class/Interface/TUIButton.h"
#include "Class/Interface/TUIGauge.h"
#include "Class/Interface/TUITextBox.h"
#include "Class/Interface/TUITextLine.h"
#include "Class/TMouse.h"
#include "FrameHarness.h"
#include "Platform/Graphics.h"
#include "Shell.h"

using namespace Platform;

namespace {

using WordKinds = TUIKinds::With<TUITextLine, TUITextBox, TUIGauge>;

Ref<TUIWindow> logWindow, inFront;
TUITextBox* logBox = nullptr;
TUIGauge* gauge = nullptr;
int heard = 0;  // notices the program's step has read

void Listen() { heard += static_cast<int>(UINotices::All().size()); }

// "Log" with a label, a followed text box of 30 lines, a gauge and a button; "Front" in front
// of the text box's right end.
bool Startup() {
  if (!Game::OpenShell(DispatchFor<WordKinds>, &Listen)) return false;
  TInterface::Init();
  logWindow = TUIWindow::Create(100, 100, 400, 300, "Log", 0);
  TUITextLine::Create(logWindow, 10, 0, 200, 16, "Chat");
  auto box = TUITextBox::Create(logWindow, 10, 20, 200, 80);
  for (int i = 0; i < 30; ++i) box->AddLine("line " + std::to_string(i));
  box->Follow(true);
  logBox = box.get();
  auto bar = TUIGauge::Create(logWindow, 10, 120, 140, 20, 0, 10, 4);  // clear of "Front"
  bar->Text = "4 of 10";
  gauge = bar.get();
  logWindow->AddButton(10, 160, 80, 24, "OK", 0);
  inFront = TUIWindow::Create(260, 100, 200, 200, "Front", 0);
  heard = 0;
  return true;
}

class TextWidgetFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.Start(&Startup)) << GraphicsError();
    ASSERT_TRUE(program.Frame());  // the widgets take their places
  }
  FrameHarness program;
};

TEST_F(TextWidgetFrames, TheWheelScrollsATextBoxOnlyWhileThePointerIsOverIt) {
  const int newest = logBox->MaxScroll();
  ASSERT_EQ(newest, 30 * 16 - 80);
  ASSERT_LT(inFront->X, logBox->X + logBox->W) << "the window in front covers the box's end";
  const struct {
    const char* name;
    int x, y, notches, scroll;
    bool following;
  } cases[] = {
      {"over the box: back three rows a notch", logBox->X + 20, logBox->Y + 10, 1, newest - 48,
       false},
      {"two notches", logBox->X + 20, logBox->Y + 70, 2, newest - 96, false},
      {"towards the newest stops there", logBox->X + 20, logBox->Y + 10, -2, newest, true},
      {"over a window in front of the box", inFront->X + 20, logBox->Y + 10, 1, newest, true},
      {"over the panel beside the box", logBox->X + 20, logBox->Y + logBox->H + 5, 1, newest, true},
      {"over the title bar above it", logBox->X + 20, logWindow->Y + 5, 1, newest, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    logBox->Follow(true);
    ASSERT_TRUE(program.Pointer(c.x, c.y).Frame());
    ASSERT_TRUE(program.Wheel(c.notches).Frame());
    EXPECT_EQ(logBox->Scroll(), c.scroll);
    EXPECT_EQ(logBox->Following(), c.following);
    // The frame shows the rows from the view's top.
    const int top = c.scroll / 16;
    EXPECT_TRUE(program.ShowsText("line " + std::to_string(top), logBox->X, logBox->Y, {0, 0, 0}));
  }
}

TEST_F(TextWidgetFrames, AGaugeIsNeverHitKeepsItsLookAndTellsTheProgramNothing) {
  const int x = gauge->X + gauge->W / 2, y = gauge->Y + gauge->H / 2;
  ASSERT_TRUE(program.Pointer(x, y).Frame());
  EXPECT_EQ(TMouse::CheckUICol().get(), logWindow->Panel.get()) << "the pointer falls through";
  const Ref<TPixmap> before = program.Pixels();

  ASSERT_TRUE(program.PressAt(x, y));
  Mismatches flashed;
  for (int py = gauge->Y; py < gauge->Y + gauge->H; ++py)
    for (int px = gauge->X; px < gauge->X + gauge->W; ++px)
      flashed.Colour(px, py, program.At(px, py), PixelOf(before, px, py));
  EXPECT_EQ(flashed.Details(), "") << "pressed on, the gauge looks the same";
  ASSERT_TRUE(program.Release().Frame());
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(gauge->Value(), 4);

  // The same press on the button beside it is heard: the listening works.
  const TUIButton* ok = FrameHarness::Child<TUIButton>(logWindow, 0);
  ASSERT_TRUE(program.Click(ok));
  EXPECT_EQ(heard, 1);
}

}  // namespace
