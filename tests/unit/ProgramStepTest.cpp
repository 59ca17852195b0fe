// What a program built on the shell gets in every frame: its step, the notices its widgets
// post, and windows opened and closed while it runs, on the demonstration's windows.
// "Test Window" is at (100, 100), its button at (116, 136), 100 x 20; "BIG WINDOW!" at
// (200, 200), its progress bar at (216, 266), 100 x 20.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Class/Interface/TInterface.h"
#include "Class/Interface/TUIButton.h"
#include "Class/Interface/TUIProgBar.h"
#include "Class/Interface/UINotices.h"
#include "Class/TApp.h"
#include "Class/TMouse.h"
#include "Game.h"
#include "Global/Constants.h"
#include "LogicFixture.h"

namespace {

// What the step saw, frame by frame.
struct Seen {
  int time;
  std::vector<UINotice> notices;
};
std::vector<Seen> seen;
void Record() {
  seen.push_back({TApp::Time(), {UINotices::All().begin(), UINotices::All().end()}});
}

class ProgramStep : public LogicFixture {
 protected:
  void SetUp() override {
    LogicFixture::SetUp();
    Game::CreateDemoWindows();
    seen.clear();
    Game::SetStep(&Record);
    Step(0, 0, false);  // the widgets take their places
  }
  static TUIButton* Button() { return Child<TUIButton>(TestWindow, 0); }
  static TUIProgBar* Bar() { return Child<TUIProgBar>(TestWindow2, 2); }
  // The notices of the last frame.
  static const std::vector<UINotice>& Last() { return seen.back().notices; }
};

TEST_F(ProgramStep, RunsOnceAFrameAfterTheClockAndTheInterface) {
  seen.clear();
  Step(0, 0, false);
  Step(0, 0, false);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].time, TApp::Time() - 16) << "the clock of its own frame";
  EXPECT_EQ(seen[1].time, TApp::Time());
}

TEST_F(ProgramStep, AButtonTellsAClickOnlyWhenLetGoOverItAfterHoldingThePointer) {
  const struct {
    const char* name;
    std::vector<std::array<int, 3>> frames;  // x, y, left held
    bool click;
  } cases[] = {
      {"pressed and let go on it", {{150, 140, 1}, {150, 140, 1}, {150, 140, 0}}, true},
      {"held long, moved about on it",
       {{150, 140, 1}, {150, 140, 1}, {120, 150, 1}, {200, 141, 0}},
       true},
      {"let go off it", {{150, 140, 1}, {150, 140, 1}, {150, 200, 1}, {150, 200, 0}}, false},
      {"let go off it, over another window", {{150, 140, 1}, {150, 140, 1}, {300, 300, 0}}, false},
      {"a press and a release in one frame", {{150, 140, 0}, {150, 140, 0}}, false},
      {"hovered only", {{150, 140, 0}, {151, 140, 0}, {152, 140, 0}}, false},
      {"the first frame of a press", {{150, 140, 1}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Step(0, 0, false);
    seen.clear();
    int clicks = 0;
    for (const auto& [x, y, held] : c.frames) {
      Step(x, y, held != 0);
      for (const UINotice& notice : Last())
        if (notice.Source.get() == Button()) {
          EXPECT_EQ(notice.Event, UIEVENT_BUTTON);
          EXPECT_EQ(notice.Value, 0);
          ++clicks;
        }
    }
    EXPECT_EQ(clicks, c.click ? 1 : 0);
    EXPECT_EQ(UINotices::From(Button()) != nullptr, c.click) << "From, after the last frame";
  }
}

TEST_F(ProgramStep, TheBarTellsEveryClickWithItsValueInTheFrameOfTheHit) {
  for (int round = 0; round < 2; ++round) {  // the same value twice: told twice
    Step(266, 270, true);
    Step(266, 270, true);
    ASSERT_EQ(Last().size(), 1u);
    EXPECT_EQ(Last()[0].Event, UIEVENT_PROGBAR);
    EXPECT_EQ(Last()[0].Value, 50);
    EXPECT_EQ(Last()[0].Source.get(), Bar());
    Step(266, 270, false);
    EXPECT_TRUE(Last().empty()) << "dropped by the next frame";
  }
}

// Asks the next frame to open a window, whose build asks the frame after to open another.
Platform::Ref<TUIWindow> first, second;
void OpenSecond() { second = TUIWindow::Create(500, 500, 200, 100, "Second", 0); }
void OpenFirst() {
  first = TUIWindow::Create(400, 400, 200, 100, "First", 0);
  TInterface::Open(&OpenSecond);
}

TEST_F(ProgramStep, WindowsOpenAtTheStartOfTheNextFrameInFront) {
  TInterface::Open(&OpenFirst);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Test Window", "BIG WINDOW!"}));
  Frame();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Test Window", "BIG WINDOW!", "First"}));
  Frame();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Test Window", "BIG WINDOW!", "First", "Second"}));
  first = second = nullptr;
}

TEST_F(ProgramStep, AWindowClosedWhileDraggedLetsGoOfThePressAndIsFreed) {
  std::weak_ptr<TUIWindow> closed = TestWindow;
  Step(150, 105, true);  // Test Window's title bar: pressed, then held and dragged
  Step(150, 105, true);
  Step(160, 110, true);
  ASSERT_EQ(TMouse::FocusObject.get(), TestWindow.get());
  TInterface::Close(TestWindow);
  TestWindow = nullptr;
  Step(300, 300, true);  // over BIG WINDOW!, still held
  EXPECT_EQ(Titles(), (std::vector<std::string>{"BIG WINDOW!"}));
  EXPECT_EQ(TMouse::FocusObject, nullptr);
  EXPECT_TRUE(TMouse::Locked()) << "the press is held to its end, landing on nothing";
  Step(300, 300, false);
  Step(300, 300, false);
  EXPECT_FALSE(TMouse::Locked());
  EXPECT_EQ(TestWindow2->A, 1.0f) << "BIG WINDOW! was never dragged by that press";
  EXPECT_TRUE(closed.expired());
}

TEST_F(ProgramStep, ClosingAWindowThatIsNotShownChangesNothing) {
  TInterface::Close(TestWindow);
  TInterface::Close(TestWindow);  // twice in one frame
  TInterface::Close(nullptr);
  Frame();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"BIG WINDOW!"}));
  TInterface::Close(TestWindow);  // closed already
  Frame();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"BIG WINDOW!"}));
}

}  // namespace
