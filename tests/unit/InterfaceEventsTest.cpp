// The interface manager's events frame by frame: hover, leave, hit, down and release.
//
// Demo layout after the first frame: "Test Window" title bar (100..399, 100..119), its
// button (116..215, 136..155), its panel visible at (150, 200); "BIG WINDOW!" in front,
// title bar (200..599, 200..219), button (216..315, 236..255), bar clickable on
// (218..314, 268..284), panel e.g. at (300, 450).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Class/Interface/TInterface.h"
#include "Class/Interface/TUIButton.h"
#include "Class/Interface/TUIProgBar.h"
#include "Class/Interface/TUIWindow.h"
#include "Class/Interface/UINotices.h"
#include "Class/TMouse.h"
#include "Game.h"
#include "LogicFixture.h"
#include "Platform/Input.h"

namespace {

const std::vector<std::string> kTestWindowInFront = {"BIG WINDOW!", "Test Window"};
const std::vector<std::string> kStartOrder = {"Test Window", "BIG WINDOW!"};

class InterfaceEvents : public LogicFixture {
 protected:
  void SetUp() override {
    LogicFixture::SetUp();
    Game::CreateDemoWindows();
    Step(0, 0, false);
  }
  static TUIButton* Button1() { return Child<TUIButton>(TestWindow, 0); }
  static TUIProgBar* Bar() { return Child<TUIProgBar>(TestWindow2, 2); }
};

// A press released before its hit frame used to hit nothing (the button read 1, then 0). The
// input snapshot now holds such a release back for a frame, so the press is a click as one held
// through its hit frame is: it hits in the frame of the release, and the next frame lets go.
TEST_F(InterfaceEvents, PressReleasedBeforeItsHitFrameIsAClick) {
  struct Case {
    const char* what;
    int x, y;
    int locks;     // whether the hit holds the pointer
    bool notices;  // whether the release tells a click
  };
  for (const Case& c : {Case{"title bar", 150, 110, 1, false}, Case{"button", 120, 140, 1, true},
                        Case{"panel", 150, 200, 0, false}}) {
    SCOPED_TRACE(c.what);
    Game::InitTypeState();
    TInterface::Init();
    Game::CreateDemoWindows();
    Step(0, 0, false);
    Step(c.x, c.y, true);  // state 1: the release branch still runs
    EXPECT_EQ(TMouse::Locked(), 0);
    Step(c.x, c.y, false);  // the release is held back: state 2, the hit
    EXPECT_EQ(Titles(), kTestWindowInFront);
    EXPECT_EQ(TMouse::Locked(), c.locks);
    Frame();  // the release
    EXPECT_EQ(TMouse::Locked(), 0);
    EXPECT_EQ(UINotices::From(Button1()) != nullptr, c.notices);
    EXPECT_NE(Button1()->State, 2);
    EXPECT_EQ(TestWindow->X, 100) << "no drag";
  }
}

TEST_F(InterfaceEvents, HoverAndLeaveSetTheButtonLook) {
  Step(120, 140, false);
  EXPECT_EQ(Button1()->State, 1);
  EXPECT_EQ(TMouse::FocusObject, nullptr) << "cleared after every frame without a held press";
  EXPECT_EQ(TMouse::LastFocusObject.get(), Button1());
  Step(130, 145, false);
  EXPECT_EQ(Button1()->State, 1);
  Step(50, 50, false);
  EXPECT_EQ(Button1()->State, 0);
  EXPECT_EQ(TMouse::FocusObject, nullptr);
  EXPECT_EQ(TMouse::LastFocusObject, nullptr);
}

TEST_F(InterfaceEvents, PressOnATitleBarRaisesAndLocksInTheSecondFrame) {
  Step(150, 110, true);
  EXPECT_EQ(Titles(), kStartOrder);
  Step(150, 110, true);
  EXPECT_EQ(Titles(), kTestWindowInFront);
  EXPECT_EQ(TMouse::Locked(), 1);
  EXPECT_EQ(TMouse::FocusObject, TestWindow);
}

TEST_F(InterfaceEvents, PressOnEmptyScreenThenSlideOntoATitleBarHitsIt) {
  Step(50, 50, true);
  Step(50, 50, true);
  Step(50, 80, true);
  EXPECT_EQ(TMouse::Locked(), 0);
  EXPECT_EQ(Titles(), kStartOrder);
  Step(150, 110, true);  // first frame over the bar
  EXPECT_EQ(Titles(), kTestWindowInFront);
  EXPECT_EQ(TMouse::Locked(), 1);
  EXPECT_EQ(TestWindow->X, 100);
  Step(160, 115, true);
  EXPECT_EQ(TestWindow->X, 110);
  EXPECT_EQ(TestWindow->Y, 105);
}

TEST_F(InterfaceEvents, PressOnEmptyScreenThenSlideOntoAButtonPressesIt) {
  Step(50, 50, true);
  Step(50, 50, true);
  Step(120, 140, true);
  EXPECT_EQ(TMouse::Locked(), 1);
  EXPECT_EQ(TMouse::FocusObject.get(), Button1());
  EXPECT_EQ(Titles(), kTestWindowInFront);
  Step(121, 140, true);
  EXPECT_EQ(Button1()->State, 2);
  EXPECT_EQ(TestWindow->X, 100) << "a pressed button does not drag its window";
}

TEST_F(InterfaceEvents, HeldPressOnAPanelRaisesWhateverIsUnderThePointerEveryFrame) {
  Step(150, 200, true);
  Step(150, 200, true);
  EXPECT_EQ(Titles(), kTestWindowInFront);
  EXPECT_EQ(TMouse::Locked(), 0);
  Step(300, 450, true);  // onto the other window's panel
  EXPECT_EQ(Titles(), kStartOrder);
  EXPECT_EQ(TMouse::Locked(), 0);
  Step(120, 140, true);  // onto a button of the back window
  EXPECT_EQ(Titles(), kTestWindowInFront);
  EXPECT_EQ(TMouse::Locked(), 1);
  Step(120, 140, true);
  EXPECT_EQ(Button1()->State, 2);
}

TEST_F(InterfaceEvents, DraggedWindowKeepsTheFocusWhereverThePointerGoes) {
  Step(150, 110, true);
  Step(150, 110, true);
  for (auto [x, y] : {std::pair{900, 700}, std::pair{-500, -500}, std::pair{5000, 40}}) {
    Step(x, y, true);
    EXPECT_EQ(TMouse::FocusObject, TestWindow) << x << "," << y;
    EXPECT_EQ(TMouse::Locked(), 1);
    EXPECT_EQ(TestWindow->A, 0.5f);
  }
  EXPECT_EQ(TestWindow->X, 100 + 5000 - 150);
  Step(5000, 40, false);
  EXPECT_EQ(TMouse::Locked(), 0);
  EXPECT_EQ(TMouse::FocusObject, nullptr);
  EXPECT_EQ(TMouse::LastFocusObject, TestWindow);
  EXPECT_EQ(TestWindow->A, 1.0f);
  EXPECT_EQ(TestWindow->X, 1024 - 300);
}

TEST_F(InterfaceEvents, PressedButtonDraggedOffStaysPressedUntilReleased) {
  Step(120, 140, true);
  Step(120, 140, true);
  Step(120, 140, true);
  EXPECT_EQ(Button1()->State, 2);
  Step(50, 50, true);
  EXPECT_EQ(Button1()->State, 2);
  Step(50, 50, false);  // release frame: still locked while the events run
  EXPECT_EQ(Button1()->State, 2);
  EXPECT_EQ(TMouse::Locked(), 0);
  Step(50, 50, false);  // next free frame: leaving the button
  EXPECT_EQ(Button1()->State, 0);
}

TEST_F(InterfaceEvents, ButtonReleasedOverItselfShowsHoverInTheNextFrame) {
  Step(120, 140, true);
  Step(120, 140, true);
  Step(120, 140, true);
  Step(120, 140, false);
  EXPECT_EQ(Button1()->State, 2);
  Step(120, 140, false);
  EXPECT_EQ(Button1()->State, 1);
}

TEST_F(InterfaceEvents, ProgressBarTakesTheClickOnlyInTheHitFrame) {
  TestWindow->BringToFront();
  Step(266, 270, true);  // 50 pixels right of the bar's left edge
  EXPECT_EQ(Bar()->Progress, 50) << "unchanged by the first frame of the press";
  Bar()->Progress = 7;
  Step(266, 270, true);
  EXPECT_EQ(Bar()->Progress, 50);
  EXPECT_EQ(Titles(), kStartOrder) << "the bar's window comes to the front";
  EXPECT_EQ(TMouse::Locked(), 1);
  Step(310, 270, true);
  Step(218, 270, true);
  EXPECT_EQ(Bar()->Progress, 50) << "dragging sideways changes nothing";
  Step(218, 270, false);
  Step(218, 270, true);
  Step(218, 270, true);
  EXPECT_EQ(Bar()->Progress, 1);
}

TEST_F(InterfaceEvents, FocusLostDuringADragEndsItThroughTheRelease) {
  Step(150, 110, true);
  Step(150, 110, true);
  Step(-200, 110, true);  // window at X = -250
  ASSERT_EQ(TestWindow->X, -250);
  Platform::PostFocusChange();
  Frame();
  EXPECT_EQ(TMouse::Locked(), 0);
  EXPECT_EQ(TestWindow->X, 0);
  EXPECT_EQ(TestWindow->A, 1.0f);
  EXPECT_EQ(TMouse::FocusObject, nullptr);
  Step(-190, 110, false);
  EXPECT_EQ(TestWindow->X, 0) << "no drag after the focus change";
}

TEST_F(InterfaceEvents, RightButtonDrivesNothing) {
  Platform::PostPointer(150, 110);
  Platform::PostButton(2, true);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(Titles(), kStartOrder);
  EXPECT_EQ(TMouse::Locked(), 0);
}

TEST_F(InterfaceEvents, BothButtonsHeldDragLikeTheLeftAlone) {
  Platform::PostButton(2, true);
  Step(150, 110, true);
  Step(150, 110, true);
  Step(170, 130, true);
  EXPECT_EQ(Titles(), kTestWindowInFront);
  EXPECT_EQ(TestWindow->X, 120);
  EXPECT_EQ(TestWindow->Y, 120);
  Step(170, 130, false);
  EXPECT_EQ(TMouse::Locked(), 0);
  EXPECT_EQ(TestWindow->A, 1.0f);
}

TEST_F(InterfaceEvents, ClickOnATextInputOnlyRaisesItsWindow) {
  TestWindow->BringToFront();
  Step(220, 430, true);
  Step(220, 430, true);
  EXPECT_EQ(Titles(), kStartOrder);
  EXPECT_EQ(TMouse::Locked(), 0);
  Step(260, 470, true);
  EXPECT_EQ(TestWindow2->X, 200) << "a press on a panel never drags";
  EXPECT_EQ(Bar()->Progress, 50);
}

TEST_F(InterfaceEvents, WindowPartlyOffScreenIsPushedBackWhileThePointerRestsOnIt) {
  TestWindow->X = -40;
  Step(50, 50, false);
  EXPECT_EQ(TestWindow->X, -40) << "only a window under the pointer gets StopDrag";
  Step(100, 110, false);  // on its title bar
  EXPECT_EQ(TestWindow->X, 0);
}

}  // namespace
