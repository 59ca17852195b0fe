// Window creation: flags, client area, panel, the window list and the demonstration content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Class/Interface/TInterface.h"
#include "Class/Interface/TUIButton.h"
#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIProgBar.h"
#include "Class/Interface/TUITextInput.h"
#include "Class/Interface/TUIWindow.h"
#include "Class/TMouse.h"
#include "Game.h"
#include "Global/Constants.h"
#include "LogicFixture.h"
#include "Platform/Input.h"

namespace {

using WindowModel = LogicFixture;

// Only an exact zero is replaced. The default, 62, is 2 + 4 + 8 + 16 + 32, so it leaves out
// UIWINDOW_BACKGROUND (1) and UIWINDOW_PINNED (64). Any other value is stored untouched, even -1
// with every bit set.
TEST_F(WindowModel, FlagsZeroBecomeTheDefaultSetOthersAreKept) {
  struct {
    int given, stored;
  } cases[] = {{0, 62},
               {UIWINDOW_BACKGROUND, 1},
               {UIWINDOW_TITLEBAR, 4},
               {UIWINDOW_PINNED, 64},
               {62, 62},
               {127, 127},
               {-1, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(TUIWindow::Create(0, 0, 100, 100, "", c.given)->Flags, c.stored) << c.given;
}

// The body takes a 6 pixel border from each side and the title bar 20 pixels from the top,
// independently of each other. With both, 300 x 150 gives 300 - 12 = 288 by 150 - 20 - 12 = 118,
// starting at (6, 26). Flags 0 stand for the default set, which has both.
TEST_F(WindowModel, ClientAreaFollowsBodyAndTitleBar) {
  struct {
    int flags, w, h;
    int cx, cy, cw, ch;
  } cases[] = {
      {0, 300, 150, 6, 26, 288, 118},
      {UIWINDOW_BODY | UIWINDOW_TITLEBAR, 400, 300, 6, 26, 388, 268},
      {UIWINDOW_BODY, 300, 150, 6, 6, 288, 138},
      {UIWINDOW_TITLEBAR, 300, 150, 0, 20, 300, 130},
      {UIWINDOW_BACKGROUND, 300, 150, 0, 0, 300, 150},
      {UIWINDOW_PINNED | UIWINDOW_CLOSEBTN, 300, 150, 0, 0, 300, 150},
      {0, 12, 32, 6, 26, 0, 0},     // nothing is clamped...
      {0, 10, 20, 6, 26, -2, -12},  // ...not even below zero
      {UIWINDOW_TITLEBAR, 50, 10, 0, 20, 50, -10},
  };
  for (const auto& c : cases) {
    // The window sits away from the origin, so the expected CX and CY show that the client area is
    // measured from the window's own corner, not the screen's.
    auto window = TUIWindow::Create(40, 50, c.w, c.h, "w", c.flags);
    SCOPED_TRACE("flags " + std::to_string(c.flags) + " size " + std::to_string(c.w) + "x" +
                 std::to_string(c.h));
    EXPECT_EQ(window->CX, c.cx);
    EXPECT_EQ(window->CY, c.cy);
    EXPECT_EQ(window->CW, c.cw);
    EXPECT_EQ(window->CH, c.ch);
    // The panel takes the client size as it is, negative values included.
    EXPECT_EQ(window->Panel->W, c.cw);
    EXPECT_EQ(window->Panel->H, c.ch);
  }
}

TEST_F(WindowModel, CreateFillsTheWindowAndListsItInFront) {
  // A window made earlier gives the list an order to check: the newest must come last, which is
  // the front.
  auto first = TUIWindow::Create(1, 2, 30, 40, "first", 0);
  auto window = TUIWindow::Create(100, 100, 300, 150, "Test Window", 0);
  EXPECT_EQ(window->X, 100);
  EXPECT_EQ(window->Y, 100);
  EXPECT_EQ(window->W, 300);
  EXPECT_EQ(window->H, 150);
  EXPECT_EQ(window->A, 1.0f);
  EXPECT_EQ(window->Text[0], "Test Window");
  EXPECT_EQ(window->Text[1], "");
  ASSERT_NE(window->Img, nullptr);
  EXPECT_EQ(window->Img->Width(), 300);
  EXPECT_EQ(window->Img->Height(), 150);

  const TUIPanel& panel = *window->Panel;
  EXPECT_EQ(panel.Parent, window.get());
  EXPECT_EQ(panel.LX, 0);
  EXPECT_EQ(panel.LY, 0);
  EXPECT_EQ(panel.X, 0) << "placed by the first update";
  EXPECT_EQ(panel.Y, 0);
  EXPECT_TRUE(panel.ChildList->IsEmpty());

  EXPECT_EQ(Stack(), (std::vector<TUIWindow*>{first.get(), window.get()}));
}

TEST_F(WindowModel, DemonstrationWindowsAndTheirWidgetsInOrder) {
  Game::CreateDemoWindows();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Test Window", "BIG WINDOW!"}));
  // The counts are asserted before any child is fetched by index, so a missing widget stops the
  // test here.
  ASSERT_EQ(TestWindow->Panel->ChildList->Count(), 1u);
  ASSERT_EQ(TestWindow2->Panel->ChildList->Count(), 4u);

  struct Expected {
    // Refers to the global itself, so the table must be built after CreateDemoWindows has filled
    // both windows.
    const Platform::Ref<TUIWindow>& window;
    std::size_t index;
    int lx, ly, w, h;
  };
  const Expected buttons[] = {{TestWindow, 0, 10, 10, 100, 20},
                              {TestWindow2, 0, 10, 10, 100, 20},
                              {TestWindow2, 1, 100, 100, 200, 60}};
  for (const Expected& e : buttons) {
    TUIButton* button = Child<TUIButton>(e.window, e.index);
    ASSERT_NE(button, nullptr) << e.window->Text[0] << " child " << e.index;
    EXPECT_EQ(button->Parent, e.window->Panel.get());
    EXPECT_EQ(button->Text, "Click me!");
    // Comparing whole vectors makes a failure print all five values together.
    EXPECT_EQ((std::vector<int>{button->LX, button->LY, button->W, button->H, button->Flags}),
              (std::vector<int>{e.lx, e.ly, e.w, e.h, 0}));
  }
  TUIProgBar* bar = Child<TUIProgBar>(TestWindow2, 2);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ((std::vector<int>{bar->LX, bar->LY, bar->W, bar->H, bar->Flags, bar->Progress}),
            (std::vector<int>{10, 40, 100, 20, 7, 50}));
  TUITextInput* input = Child<TUITextInput>(TestWindow2, 3);
  ASSERT_NE(input, nullptr);
  EXPECT_EQ((std::vector<int>{input->LX, input->LY, input->W, input->H, input->Flags}),
            (std::vector<int>{10, 200, 200, 20, 0}));
  EXPECT_EQ(input->Parent, TestWindow2->Panel.get());
}

TEST_F(WindowModel, AddOperationsAppendAfterExistingWidgets) {
  auto window = TUIWindow::Create(0, 0, 300, 200, "w", 0);
  // The kinds are mixed on purpose: the children must keep the order of the calls, not be grouped
  // by type.
  window->AddTextInput(1, 1, 20, 20, 0);
  window->AddProgBar(2, 2, 20, 20, 0);
  window->AddButton(3, 3, 20, 20, "b", 0);
  window->AddButton(4, 4, 20, 20, "c", 0);
  const auto& children = *window->Panel->ChildList;
  ASSERT_EQ(children.Count(), 4u);
  EXPECT_NE(Platform::As<TUITextInput>(children[0]), nullptr);
  EXPECT_NE(Platform::As<TUIProgBar>(children[1]), nullptr);
  EXPECT_EQ(Platform::As<TUIButton>(children[2])->Text, "b");
  EXPECT_EQ(Platform::As<TUIButton>(children[3])->Text, "c");
}

// Zero or negative sizes make no image but must not break creation, hit tests or frames.
TEST_F(WindowModel, DegenerateWindowSizesAreListedWithoutImageAndNeverHit) {
  // Each case has at least one side of zero or less. -5 x -5 matters because its area, 25, is
  // positive, so a test of the product alone would let it through.
  struct {
    int w, h;
  } cases[] = {{0, 150}, {300, 0}, {-5, -5}, {0, 0}, {-300, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // Starts each case with an empty window list; otherwise windows from earlier cases could still
    // be in the stack compared below.
    Game::InitTypeState();
    TInterface::Init();
    auto window = TUIWindow::Create(100, 100, c.w, c.h, "tiny", 0);
    window->AddButton(0, 0, 10, 10, "b", 0);
    EXPECT_EQ(window->Img, nullptr);
    EXPECT_EQ(Stack(), std::vector<TUIWindow*>{window.get()});
    // The points are the window's corner and two that a reversed rectangle would cover: (99, 99)
    // lies within the span of -5 x -5, and (98, 101) within that of -300 x 40.
    for (auto [x, y] : {std::pair{100, 100}, std::pair{99, 99}, std::pair{98, 101}}) {
      // Hover, press, hold: the checks run with the button down for a second frame, when a wrongly
      // hit window would have taken the focus.
      Step(x, y, false);
      Step(x, y, true);
      Step(x, y, true);
      EXPECT_EQ(TMouse::FocusObject, nullptr) << x << "," << y;
      EXPECT_EQ(TMouse::Locked(), 0);
      // Letting go makes the next point begin with a fresh press.
      Step(x, y, false);
    }
  }
}

TEST_F(WindowModel, DegenerateWidgetSizesGetNoImageAndAreNeverHit) {
  auto window = TUIWindow::Create(0, 0, 300, 200, "w", 0);
  window->AddButton(10, 10, 0, 20, "b", 0);
  // The narrow bar does get an image, unlike the other three widgets, yet the sweep below expects
  // it never to take the focus.
  window->AddProgBar(10, 10, 3, 20, 0);
  window->AddProgBar(10, 10, -4, 0, 0);
  window->AddTextInput(10, 10, 0, 0, 0);
  const auto& children = *window->Panel->ChildList;
  ASSERT_EQ(children.Count(), 4u);
  EXPECT_EQ(Platform::As<TUIButton>(children[0])->Img[0], nullptr);
  EXPECT_NE(Platform::As<TUIProgBar>(children[1])->Img[0], nullptr) << "3 x 20 is a real image";
  EXPECT_EQ(Platform::As<TUIProgBar>(children[2])->Img[1], nullptr);
  EXPECT_EQ(Platform::As<TUITextInput>(children[3])->Img, nullptr);
  // The client area starts at (6, 26), so widgets at (10, 10) begin at (16, 36) on screen. The 3
  // pixel bar covers x 16 to 18, and the sweep passes over it with two pixels to spare on both
  // sides; the panel beneath must get every press.
  for (int x = 14; x <= 20; ++x) {
    Step(x, 38, false);
    Step(x, 38, true);
    Step(x, 38, true);
    EXPECT_EQ(TMouse::FocusObject, window->Panel) << "x " << x;
    Step(x, 38, false);
  }
}

TEST_F(WindowModel, WindowsLargerThanTheScreenAreCreated) {
  auto window = TUIWindow::Create(-100, -100, 2000, 1000, "huge", 0);
  ASSERT_NE(window->Img, nullptr);
  // The look is read back only as far as the 1024 x 768 back buffer reaches.
  EXPECT_EQ(window->Img->Width(), 1024);
  // The window's height of 1000 is cut to the buffer's 768, as its width of 2000 is to 1024.
  EXPECT_EQ(window->Img->Height(), 768);
  // The first frame places the panel, so the second runs with it in position. Its area starts at
  // (-94, -74) and measures 1988 x 968, which puts (500, 500) well inside.
  Step(500, 500, false);
  Step(500, 500, false);
  EXPECT_EQ(TMouse::LastFocusObject, window->Panel);
}

}  // namespace
