// The interface hit test: which object lies under the pointer, front window first.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Class/Interface/TUIButton.h"
#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIProgBar.h"
#include "Class/Interface/TUITextInput.h"
#include "Class/Interface/TUIWindow.h"
#include "Class/TMouse.h"
#include "Game.h"
#include "LogicFixture.h"
#include "Platform/Input.h"

namespace {

using Platform::Ref;
using Platform::TObject;

class HitTest : public LogicFixture {
 protected:
  // The object under (x, y) as the interface sees it.
  static Ref<TObject> At(int x, int y) {
    Platform::PostPointer(x, y);
    return TMouse::CheckUICol();
  }
};

TEST_F(HitTest, EmptyWindowListHitsNothing) {
  EXPECT_EQ(At(0, 0), nullptr);
  EXPECT_EQ(At(500, 400), nullptr);
}

// After one frame every panel and widget has its screen position:
//   "Test Window" (100, 100, 300, 150), client (106, 126, 288, 118), button (116, 136, 100, 20)
//   "BIG WINDOW!" (200, 200, 400, 300) in front, client (206, 226, 388, 268),
//   buttons (216, 236, 100, 20) and (306, 326, 200, 60), bar (216, 266, 100, 20) hit on
//   (218..314, 268..284), text input (216, 426, 200, 20).
TEST_F(HitTest, DemoWindowsAnswerFrontToBack) {
  Game::CreateDemoWindows();
  Step(0, 0, false);
  const std::map<std::string, Ref<TObject>> objects = {
      {"none", nullptr},
      {"window 1", TestWindow},
      {"panel 1", TestWindow->Panel},
      {"button 1", (*TestWindow->Panel->ChildList)[0]},
      {"window 2", TestWindow2},
      {"panel 2", TestWindow2->Panel},
      {"button 2a", (*TestWindow2->Panel->ChildList)[0]},
      {"button 2b", (*TestWindow2->Panel->ChildList)[1]},
      {"bar", (*TestWindow2->Panel->ChildList)[2]},
  };
  struct {
    int x, y;
    const char* expected;
  } cases[] = {
      {50, 50, "none"},
      {150, 110, "window 1"},  // title bar
      {102, 200, "window 1"},  // left frame
      {399, 120, "window 1"},  // right frame, left of the window in front
      {120, 140, "button 1"},
      {150, 200, "panel 1"},
      {250, 210, "window 2"},  // front title bar over the back window's client area
      {300, 230, "panel 2"},   // front panel over the back window's panel
      {203, 300, "window 2"},  // left frame
      {599, 499, "window 2"},  // corner pixel: transparent in the image, still the window
      {600, 300, "none"},
      {220, 240, "button 2a"},
      {400, 350, "button 2b"},
      {220, 430, "panel 2"},  // text inputs are never returned: their panel is
      // Progress bar inset: two pixels off the left and top, one off the right and bottom.
      {216, 270, "panel 2"},
      {217, 270, "panel 2"},
      {218, 270, "bar"},
      {314, 270, "bar"},
      {315, 270, "panel 2"},
      {220, 267, "panel 2"},
      {220, 268, "bar"},
      {220, 284, "bar"},
      {220, 285, "panel 2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(At(c.x, c.y), objects.at(c.expected)) << c.x << "," << c.y << " " << c.expected;
}

TEST_F(HitTest, LeavesTheWindowListUnchanged) {
  Game::CreateDemoWindows();
  Step(0, 0, false);
  const auto before = Stack();
  for (int x : {50, 150, 300, 420}) At(x, 240);
  EXPECT_EQ(Stack(), before);
}

TEST_F(HitTest, ButtonWinsOverAProgressBarAddedBeforeIt) {
  auto window = TUIWindow::Create(0, 0, 300, 200, "w", 0);
  window->AddProgBar(10, 10, 100, 20, 0);      // screen (16, 36); hit from (18, 38)
  window->AddButton(50, 10, 100, 20, "b", 0);  // screen (56, 36)
  Step(0, 0, false);
  EXPECT_EQ(At(60, 40), (*window->Panel->ChildList)[1]);
  EXPECT_EQ(At(20, 40), (*window->Panel->ChildList)[0]);
}

TEST_F(HitTest, FrontTitleBarCoversTheButtonOfAWindowBehind) {
  auto back = TUIWindow::Create(0, 0, 300, 200, "back", 0);
  back->AddButton(10, 10, 100, 20, "b", 0);                     // screen rows 36..55
  auto front = TUIWindow::Create(0, 30, 300, 200, "front", 0);  // title rows 30..49
  Step(0, 0, false);
  EXPECT_EQ(At(20, 40), front);
  back->BringToFront();
  EXPECT_EQ(At(20, 40), (*back->Panel->ChildList)[0]);
}

TEST_F(HitTest, ClientAreaOutsideTheStoredPanelFallsThroughToWindowsBehind) {
  auto back = TUIWindow::Create(100, 100, 300, 150, "back", 0);
  Step(0, 0, false);  // positions the back window's panel
  // Not updated yet: the front panel still lies at (0, 0), away from its client area.
  auto front = TUIWindow::Create(100, 100, 300, 150, "front", 0);
  EXPECT_EQ(At(150, 200), back->Panel);
  EXPECT_EQ(At(150, 110), front);
  EXPECT_EQ(At(10, 10), nullptr);  // the front panel's stale rectangle is outside both windows
}

TEST_F(HitTest, WidgetsAnswerAtTheirPositionsOfTheLastUpdate) {
  auto window = TUIWindow::Create(0, 0, 300, 150, "w", 0);
  window->AddButton(10, 10, 100, 20, "b", 0);
  const Ref<TObject> button = (*window->Panel->ChildList)[0];
  EXPECT_EQ(At(5, 5), button) << "before its first update the button lies at (0, 0)";
  Step(0, 0, false);
  EXPECT_EQ(At(5, 5), window);    // title bar
  EXPECT_EQ(At(60, 40), button);  // screen (16, 36)
  window->X += 50;  // moved but not yet updated: the button's old rectangle still answers
  EXPECT_EQ(At(60, 40), button);
  Step(0, 0, false);
  EXPECT_EQ(At(60, 40), window->Panel);
  EXPECT_EQ(At(70, 40), button);
}

}  // namespace
