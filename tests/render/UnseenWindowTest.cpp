// The program's loop while the window cannot be seen (minimized, hidden): no frames and no
// step, the clock paused, a held press let go; shown again, the same picture at once.
#include <gtest/gtest.h>

#include <functional>

#include "Class/TApp.h"
#include "Class/TMouse.h"
#include "FrameHarness.h"
#include "Game.h"
#include "Platform/Graphics.h"
#include "Platform/Input.h"
#include "Platform/System.h"
#include "Platform/WindowEvents.h"

using namespace Platform;

namespace {

constexpr int kHiddenMs = 5000;

// How many pixels of two frames differ.
int Differing(const Ref<TPixmap>& a, const Ref<TPixmap>& b) {
  int differing = 0;
  for (int y = 0; y < GraphicsHeight(); ++y)
    for (int x = 0; x < GraphicsWidth(); ++x) differing += !(PixelOf(a, x, y) == PixelOf(b, x, y));
  return differing;
}

int steps = 0;
void CountStep() { ++steps; }

// The harness's program, with a clock it steps itself: 16 ms per reading, and a sleep (the
// wait for the window system's events) that lets kHiddenMs pass and then does what the test
// says the window system did meanwhile.
class UnseenWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.Start()) << GraphicsError();
    SetTimeSource([this] { return now += 16; },
                  [this](int) {
                    now += kHiddenMs;
                    ++sleeps;
                    if (meanwhile) meanwhile();
                  });
    steps = 0;
    Game::SetStep(&CountStep);
    ASSERT_TRUE(program.Frames(2));
  }
  // A window left hidden as it closes leaves Windows giving the next window no input focus,
  // which every later test of the process needs.
  void TearDown() override {
    if (!WindowShown()) QueueWindowEvent(WindowEvent::Shown);
  }

  FrameHarness program;
  int now = 1000;
  int sleeps = 0;
  std::function<void()> meanwhile;
};

TEST_F(UnseenWindow, OffscreenWindowsAreNeverUnseen) {
  EXPECT_TRUE(WindowShown());
  ASSERT_TRUE(program.Turn());
  EXPECT_EQ(sleeps, 0);
}

TEST_F(UnseenWindow, HiddenSpanDrawsNothingAndTheNextFrameIsAnOrdinaryOne) {
  const Ref<TPixmap> before = program.Pixels();
  const int stepsBefore = steps, timeBefore = TApp::Time();
  const float ordinary = TApp::Speed();
  meanwhile = [] { QueueWindowEvent(WindowEvent::Shown); };

  ASSERT_TRUE(QueueWindowEvent(WindowEvent::Hidden));
  ASSERT_TRUE(program.Turn());
  EXPECT_EQ(sleeps, 1) << "slept on the window system until it showed the window";
  EXPECT_EQ(steps, stepsBefore) << "no frame, so no step";
  EXPECT_EQ(program.Pixels(), before) << "nothing presented";
  EXPECT_TRUE(WindowShown());

  ASSERT_TRUE(program.Turn());
  EXPECT_EQ(steps, stepsBefore + 1);
  EXPECT_GE(TApp::Time() - timeBefore, kHiddenMs) << "game time jumps by the span";
  // The span alone would make it kHiddenMs / 16.7 = 300: the frame counts the time before the
  // pause and after the resume only, a reading or two each.
  EXPECT_LE(TApp::Speed(), 2 * ordinary + 0.01f) << TApp::Speed();
  EXPECT_EQ(Differing(program.Pixels(), before), 0) << "the same picture as before";
}

TEST_F(UnseenWindow, DragHeldWhenTheWindowWentAwayEndsWithoutTheHiddenTravel) {
  ASSERT_TRUE(program.PressAt(150, 105));          // Test Window's title bar
  ASSERT_TRUE(program.Pointer(250, 155).Frame());  // dragged by (100, 50)
  ASSERT_EQ(TestWindow->X, 200);
  ASSERT_EQ(TestWindow->A, 0.5f);
  meanwhile = [] {
    PostPointer(900, 700);  // where the pointer went meanwhile, button still down
    QueueWindowEvent(WindowEvent::Shown);
  };

  ASSERT_TRUE(QueueWindowEvent(WindowEvent::Hidden));
  ASSERT_TRUE(program.Turn());
  ASSERT_TRUE(program.Turn());
  EXPECT_EQ(TestWindow->X, 200) << "not moved by the pointer's travel while hidden";
  EXPECT_EQ(TestWindow->Y, 150);
  EXPECT_EQ(TestWindow->A, 1.0f) << "the drag ended: opaque again";
  EXPECT_EQ(TMouse::Locked(), 0);
  ASSERT_TRUE(program.Pointer(400, 400).Frame());
  EXPECT_EQ(TestWindow->X, 200) << "no longer held";
}

TEST_F(UnseenWindow, CloseRequestWhileHiddenEndsTheProgram) {
  meanwhile = [] { QueueWindowEvent(WindowEvent::Close); };
  ASSERT_TRUE(QueueWindowEvent(WindowEvent::Hidden));
  const int stepsBefore = steps;
  EXPECT_TRUE(program.Turn()) << "the wait ends on the request";
  EXPECT_FALSE(program.Turn()) << "and the exit test takes it";
  EXPECT_EQ(steps, stepsBefore);
  EXPECT_EQ(sleeps, 1);
}

TEST_F(UnseenWindow, ClockThatTheProgramPausedStaysPaused) {
  TApp::Pause();
  const int pausedAt = TApp::PauseTime;
  meanwhile = [] { QueueWindowEvent(WindowEvent::Shown); };
  ASSERT_TRUE(QueueWindowEvent(WindowEvent::Hidden));
  ASSERT_TRUE(program.Turn());
  EXPECT_EQ(TApp::PauseTime, pausedAt) << "the program's own pause is its to end";
  TApp::Resume();
}

}  // namespace
