// Steady-state frames make no heap allocation: no list copies, no string building beyond
// the inline buffer, no callable objects per frame.
#include <gtest/gtest.h>

#include <string>

#include "AllocationCounter.h"
#include "Class/Interface/TInterface.h"
#include "Class/Interface/TUIButton.h"
#include "Class/Interface/TUIEditField.h"
#include "Class/Interface/TUIGauge.h"
#include "Class/Interface/TUIKinds.h"
#include "Class/Interface/TUIProgBar.h"
#include "Class/Interface/TUITextBox.h"
#include "Class/Interface/TUITextLine.h"
#include "Class/Interface/TUIWindow.h"
#include "Class/Interface/UINotices.h"
#include "Class/TKeyboard.h"
#include "Game.h"
#include "LogicFixture.h"
#include "Platform/Input.h"

namespace {

using FrameAllocation = LogicFixture;

TEST_F(FrameAllocation, HoverPressDragAndClickFramesAllocateNothing) {
  Game::CreateDemoWindows();
  Step(0, 0, false);
  Child<TUIProgBar>(TestWindow2, 2)->Progress = 100;  // the longest text a click can give

  AllocationCounter::Start();
  Step(120, 140, false);  // hover a button
  Step(50, 50, false);    // leave it
  Step(150, 110, true);   // press on a title bar, raise, drag, release
  Step(150, 110, true);
  Step(400, 300, true);
  Step(-300, 900, true);
  Step(-300, 900, false);
  Step(300, 450, true);  // hold on a panel: raises every frame
  Step(300, 450, true);
  Step(300, 460, true);
  Step(300, 460, false);
  Step(266, 270, true);  // click the progress bar
  Step(266, 270, true);
  Step(266, 270, false);
  const long allocations = AllocationCounter::Stop();

  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(Child<TUIProgBar>(TestWindow2, 2)->Progress, 50) << "the click frames did run";
}

// A program that listens: its step asks after widgets and reads every notice.
int heard = 0;
const TUIButton* listenedTo = nullptr;
void Listen() {
  if (UINotices::From(listenedTo)) ++heard;
  for (const UINotice& notice : UINotices::All()) heard += notice.Value > 0 ? 1 : 0;
}

TEST_F(FrameAllocation, AProgramListeningToItsWidgetsAllocatesNothingEither) {
  Game::CreateDemoWindows();
  Game::SetStep(&Listen);
  listenedTo = Child<TUIButton>(TestWindow, 0);
  Step(0, 0, false);
  heard = 0;

  AllocationCounter::Start();
  for (int round = 0; round < 3; ++round) {
    Step(150, 140, true);  // click Test Window's button: its notice
    Step(150, 140, true);
    Step(150, 140, true);
    Step(150, 140, false);
    Step(266, 270, true);  // click the progress bar: its notice, with a value
    Step(266, 270, true);
    Step(266, 270, false);
  }
  const long allocations = AllocationCounter::Stop();

  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(heard, 6) << "the step heard every click";
}

// A program that plays with the keyboard: its step reads every key each frame.
int keysSeen = 0;
void ReadKeys() {
  for (int key = Platform::KEY_NONE + 1; key < Platform::KEY_COUNT; ++key)
    keysSeen += TKeyboard::Hit(key) + TKeyboard::Released(key) + TKeyboard::Repeats(key);
}

TEST_F(FrameAllocation, KeysHeldRepeatedAndLetGoAllocateNothing) {
  Game::CreateDemoWindows();
  Game::SetStep(&ReadKeys);
  Step(0, 0, false);
  keysSeen = 0;

  AllocationCounter::Start();
  for (int key : {Platform::KEY_W, Platform::KEY_LEFT, Platform::KEY_F12, Platform::KEY_LSHIFT}) {
    Platform::PostKey(key, true);
    Frame();
    Platform::PostKeyRepeat(key);
    Platform::PostKeyRepeat(key);
    Frame();
    Platform::PostKey(key, false);
    Frame();
    Platform::PostKey(key, true);  // a tap within one frame
    Platform::PostKey(key, false);
    Frame();
  }
  Platform::PostKey(Platform::KEY_SPACE, true);
  Platform::PostFocusChange();
  Frame();
  const long allocations = AllocationCounter::Stop();

  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(keysSeen, 4 * 6 + 2) << "the step saw every press, repeat and release";
}

// A program's words on screen: a label, a long followed text box and a gauge with text. Once
// they are wrapped, frames where nothing changes allocate nothing; nor does the wheel, which
// scrolls without rewrapping.
TEST_F(FrameAllocation, LabelsTextBoxesAndGaugesAllocateNothingWhileNothingChanges) {
  const UIDispatch* shellKinds = UIDispatch::Active;
  UIDispatch::Active = &DispatchFor<TUIKinds::With<TUITextLine, TUITextBox, TUIGauge>>;
  Game::InitTypeState();
  TInterface::Init();
  auto window = TUIWindow::Create(100, 100, 400, 300, "Words", 0);
  TUITextLine::Create(window, 10, 0, 300, 16, "A label that is longer than its place, cut",
                      UIAlign::Centre);
  auto box = TUITextBox::Create(window, 10, 20, 200, 80);
  for (int i = 0; i < 200; ++i)
    box->AddLine("line " + std::to_string(i) + " of a chat log that wraps over rows");
  box->Follow(true);
  auto gauge = TUIGauge::Create(window, 10, 120, 200, 20, 0, 100, 30);
  gauge->Text = "30 of 100";
  Step(150, 150, false);
  const int newest = box->Scroll();

  AllocationCounter::Start();
  for (int i = 0; i < 5; ++i) Step(150, 150, false);
  Platform::PostWheel(2);  // over the box
  Step(150, 150, false);
  Step(450, 600, false);
  const long allocations = AllocationCounter::Stop();

  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(box->Scroll(), newest - 2 * TUITextBox::WheelRows * TUITextBox::RowHeight)
      << "the frames drew the box and the wheel reached it";
  UIDispatch::Active = shellKinds;
}

}  // namespace

namespace {

TEST_F(FrameAllocation, TypingEditingAndComposingInAFieldAllocateNothing) {
  using Platform::Ref;
  const Ref<TUIWindow> window = TUIWindow::Create(100, 100, 400, 200, "Typing", 0);
  const Ref<TUIEditField> field = TUIEditField::Create(window, 10, 10, 200, 22, 64);
  Step(0, 0, false);
  Step(field->X + 5, field->Y + 5, true);  // focus it
  Step(field->X + 5, field->Y + 5, true);
  Step(field->X + 5, field->Y + 5, false);
  Platform::PostText("warm up the frame's text buffers once");
  Frame();
  Platform::PostKey(Platform::KEY_LCTRL, true);
  Platform::PostKey(Platform::KEY_A, true);
  Frame();
  Platform::PostKey(Platform::KEY_DELETE, true);
  Platform::PostKey(Platform::KEY_A, false);
  Platform::PostKey(Platform::KEY_LCTRL, false);
  Frame();
  Platform::PostKey(Platform::KEY_DELETE, false);
  Frame();
  ASSERT_EQ(field->Text(), "");

  AllocationCounter::Start();
  for (int round = 0; round < 3; ++round) {
    Platform::PostText("héllo, 世界");
    Frame();
    Platform::PostComposition("にほんご", 2);
    Frame();
    Platform::PostComposition("", 0);
    Platform::PostText("日本語");
    Frame();
    Platform::PostKey(Platform::KEY_LEFT, true);
    Platform::PostKeyRepeat(Platform::KEY_LEFT);
    Frame();
    Platform::PostKey(Platform::KEY_LEFT, false);
    Platform::PostKey(Platform::KEY_LSHIFT, true);
    Platform::PostKey(Platform::KEY_HOME, true);
    Frame();
    Platform::PostKey(Platform::KEY_LSHIFT, false);
    Platform::PostKey(Platform::KEY_HOME, false);
    Platform::PostKey(Platform::KEY_BACKSPACE, true);
    Frame();
    Platform::PostKey(Platform::KEY_BACKSPACE, false);
    Platform::PostKey(Platform::KEY_END, true);
    Frame();
    Platform::PostKey(Platform::KEY_END, false);
    Platform::PostKey(Platform::KEY_BACKSPACE, true);
    for (int i = 0; i < 3; ++i) Platform::PostKeyRepeat(Platform::KEY_BACKSPACE);
    Frame();
    Platform::PostKey(Platform::KEY_BACKSPACE, false);
    Frame();
  }
  const long allocations = AllocationCounter::Stop();

  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(field->Text(), "") << "every round typed, composed, selected and deleted it all";
  EXPECT_EQ(Platform::TextInputOn(), true);
}

}  // namespace
