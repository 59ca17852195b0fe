// Window stacking and dragging: BringToFront, Drag, StopDrag and where everything is drawn.
#include <gtest/gtest.h>

#include "Class/Interface/TInterface.h"
#include "Class/Interface/TUIButton.h"
#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIWindow.h"
#include "Class/TMouse.h"
#include "Game.h"
#include "Global/Constants.h"
#include "LogicFixture.h"
#include "Platform/Draw.h"
#include "Platform/Graphics.h"
#include "Platform/Input.h"

namespace {

using Drag = LogicFixture;

// A window system where the pointer moves 7 pixels right and 3 down between any two moments
// the program asks for events: motion arrives all through the frame, also between the two
// reads of one coordinate in TMouse::Update.
int pointerX = 0, pointerY = 0;
void MoveWheneverAsked() { Platform::PostPointer(pointerX += 7, pointerY += 3); }

TEST_F(Drag, MotionArrivingDuringAFrameIsNeverLost) {
  Game::CreateDemoWindows();
  TestWindow->BringToFront();
  Step(150, 110, true);
  Step(150, 110, true);  // hit on the title bar: locked, the pointer 50, 10 into the window
  ASSERT_EQ(TMouse::Locked(), 1);

  pointerX = 150;
  pointerY = 110;
  Platform::SetEventSource(MoveWheneverAsked);
  int sumX = 0, sumY = 0;
  for (int frame = 0; frame < 10; ++frame) {
    Frame();
    sumX += TMouse::XSpeed();
    sumY += TMouse::YSpeed();
  }
  Platform::SetEventSource(nullptr);
  const int x = Platform::MouseX(), y = Platform::MouseY();
  EXPECT_EQ(sumX, x - 150) << "the speeds add up to the whole motion";
  EXPECT_EQ(sumY, y - 110);
  EXPECT_EQ(x - TestWindow->X, 50) << "the window keeps up with the pointer";
  EXPECT_EQ(y - TestWindow->Y, 10);
}

TEST_F(Drag, MotionUpToTheHitFrameIsIgnoredThenThePointerOffsetStaysConstant) {
  Game::CreateDemoWindows();
  Step(150, 110, false);
  Step(155, 112, true);  // press seen
  Step(160, 114, true);  // hit: locks, no move
  EXPECT_EQ(TestWindow->X, 100);
  EXPECT_EQ(TestWindow->Y, 100);
  const int offsetX = 160 - 100, offsetY = 114 - 100;
  const std::pair<int, int> path[] = {{190, 154}, {185, 160}, {400, 300}, {399, 301}, {20, 30}};
  for (auto [x, y] : path) {
    Step(x, y, true);
    EXPECT_EQ(x - TestWindow->X, offsetX) << x << "," << y;
    EXPECT_EQ(y - TestWindow->Y, offsetY) << x << "," << y;
    EXPECT_EQ(TestWindow->A, 0.5f);
  }
}

// The pointer's last movement can arrive with the release, in the frame that first sees the
// button up: the window still takes it, then settles (opaque, pushed back onto the screen).
TEST_F(Drag, MotionThatArrivesWithTheReleaseStillMovesTheWindow) {
  struct Case {
    const char* name;
    int releaseX, releaseY;  // the pointer in the release frame, 100 px or more from before
    int wantX, wantY;        // where Test Window settles
  };
  const Case cases[] = {
      {"dropped on the screen", 300, 210, 250, 200},
      {"dropped past the left edge, pushed back", 20, 110, 0, 100},
      {"dropped past the bottom edge, pushed back", 200, 900, 150, 768 - 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Platform::ResetInput();
    Game::InitTypeState();
    TInterface::Init();
    Game::CreateDemoWindows();
    TestWindow->BringToFront();
    Step(150, 110, true);
    Step(150, 110, true);  // hit on the title bar: the pointer 50, 10 into the window
    Step(200, 110, true);  // dragged by 50
    ASSERT_EQ(TestWindow->X, 150);
    Step(c.releaseX, c.releaseY, false);  // moved and released in one batch of input
    EXPECT_EQ(TestWindow->X, c.wantX);
    EXPECT_EQ(TestWindow->Y, c.wantY);
    EXPECT_EQ(TestWindow->A, 1.0f);
    EXPECT_EQ(TMouse::Locked(), 0);
    Step(c.releaseX + 30, c.releaseY + 30, false);  // moving on after the release
    EXPECT_EQ(TestWindow->X, c.wantX) << "the window stays where it was dropped";
    EXPECT_EQ(TestWindow->Y, c.wantY);
  }
}

TEST_F(Drag, WidgetsFollowTheWindowInTheSameFrame) {
  Game::CreateDemoWindows();
  Step(0, 0, false);
  TUIButton* button = Child<TUIButton>(TestWindow, 0);
  EXPECT_EQ(TestWindow->Panel->X, 106);
  EXPECT_EQ(TestWindow->Panel->Y, 126);
  EXPECT_EQ(button->X, 116);
  EXPECT_EQ(button->Y, 136);

  TestWindow->BringToFront();
  Step(150, 110, true);
  Step(150, 110, true);
  Step(170, 130, true);  // dragged by (20, 20)
  EXPECT_EQ(TestWindow->Panel->X, 126);
  EXPECT_EQ(button->X, 136);
  EXPECT_EQ(button->Y, 156);
}

TEST_F(Drag, StopDragMakesOpaqueAndPushesOnScreenLeftAndTopFirst) {
  struct {
    const char* name;
    int w, h, x, y;
    int endX, endY;
  } cases[] = {
      {"on screen", 300, 150, 100, 100, 100, 100},
      {"past the left edge", 300, 150, -50, 10, 0, 10},
      {"past the right edge by 30", 300, 150, 754, 10, 724, 10},
      {"past the top edge", 300, 150, 100, -20, 100, 0},
      {"past the bottom edge by 10", 300, 150, 100, 628, 100, 618},
      {"wider than the screen", 1100, 150, 50, 10, 1024 - 1100, 10},
      {"larger than the screen", 1100, 800, -5, -5, 1024 - 1100, 768 - 800},
      {"exactly the screen", 1024, 768, 3, -3, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = TUIWindow::Create(c.x, c.y, c.w, c.h, "w", 0);
    window->A = 0.5f;
    window->StopDrag();
    EXPECT_EQ(window->X, c.endX);
    EXPECT_EQ(window->Y, c.endY);
    EXPECT_EQ(window->A, 1.0f);
  }
}

TEST_F(Drag, ReleasedPastTheEdgesTheWindowLandsOnScreen) {
  Game::CreateDemoWindows();
  TestWindow->BringToFront();
  Step(150, 110, false);
  Step(150, 110, true);
  Step(150, 110, true);
  Step(0, 110, true);  // window at X = -50
  ASSERT_EQ(TestWindow->X, -50);
  Step(0, 110, false);
  EXPECT_EQ(TestWindow->X, 0);

  Step(150, 110, true);
  Step(150, 110, true);
  Step(150 + 754, 110, true);  // X + W = 1054: 30 past the right edge
  ASSERT_EQ(TestWindow->X, 754);
  Step(150 + 754, 110, false);
  EXPECT_EQ(TestWindow->X, 724);
}

TEST_F(Drag, InterfaceDrawingLeavesTheDefaultDrawingState) {
  Game::CreateDemoWindows();
  auto expectDefaults = [](const char* when) {
    SCOPED_TRACE(when);
    int r, g, b;
    Platform::GetColor(r, g, b);
    EXPECT_EQ(r + g + b, 3 * 255);
    EXPECT_EQ(Platform::GetAlpha(), 1.0f);
    EXPECT_EQ(Platform::GetBlend(), Platform::MASKBLEND);
    float ox, oy;
    Platform::GetOrigin(ox, oy);
    EXPECT_EQ(ox, 0.0f);
    EXPECT_EQ(oy, 0.0f);
  };
  expectDefaults("after creation");
  Step(250, 210, true);
  Step(250, 210, true);
  Step(260, 215, true);
  ASSERT_EQ(TestWindow2->A, 0.5f);
  expectDefaults("after drawing a translucent window");
  Step(260, 215, false);
  expectDefaults("after the drag");
}

TEST_F(Drag, BringToFrontMovesTheWindowToTheEndOfTheList) {
  auto a = TUIWindow::Create(0, 0, 50, 50, "a", 0);
  auto b = TUIWindow::Create(0, 0, 50, 50, "b", 0);
  auto c = TUIWindow::Create(0, 0, 50, 50, "c", 0);
  a->BringToFront();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"b", "c", "a"}));
  a->BringToFront();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"b", "c", "a"}));

  TUIWindow::WindowList->Remove(b.get());
  b->BringToFront();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(Drag, BringToFrontKeepsAWindowThatOnlyTheListOwns) {
  TUIWindow::Create(0, 0, 50, 50, "only listed", 0);
  TUIWindow::Create(0, 0, 50, 50, "other", 0);
  TUIWindow* window = Stack()[0];
  window->BringToFront();
  ASSERT_EQ(Stack().size(), 2u);
  EXPECT_EQ(Stack()[1], window);
  EXPECT_EQ(window->Text[0], "only listed");
}

TEST_F(Drag, WindowWithoutBodyOrTitleBarCanNeverBeDragged) {
  auto window = TUIWindow::Create(100, 100, 200, 100, "plain", UIWINDOW_BACKGROUND);
  Step(0, 0, false);
  EXPECT_EQ(window->Panel->X, 100);
  EXPECT_EQ(window->Panel->Y, 100);
  for (auto [x, y] : {std::pair{100, 100}, std::pair{299, 199}, std::pair{150, 105}}) {
    Step(x, y, true);
    Step(x, y, true);
    Step(x + 30, y + 30, true);
    EXPECT_EQ(window->X, 100);
    EXPECT_EQ(TMouse::Locked(), 0);
    Step(x, y, false);
  }
}

}  // namespace
