// Pointer and wheel values from anywhere in the Int range: jumps from one end to the other,
// a drag that carries a window to the far ends of the range, and rectangles there. The
// pointer's change wraps like Int arithmetic, nothing overflows, and a released window
// still lands on the screen.
#include <gtest/gtest.h>

#include <climits>

#include "Class/TMouse.h"
#include "Function/RectsOverlap.h"
#include "Game.h"
#include "LogicFixture.h"
#include "Platform/Input.h"

namespace {

using ExtremeInput = LogicFixture;

TEST_F(ExtremeInput, PointerAndWheelChangesWrapAcrossTheIntRange) {
  struct Case {
    int from, to, change;
  };
  for (const Case& c : {Case{INT_MIN, INT_MAX, -1}, Case{INT_MAX, INT_MIN, 1},
                        Case{-2, INT_MAX, INT_MIN + 1}, Case{0, INT_MIN, INT_MIN}}) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    Platform::ResetInput();
    TMouse::InitState();
    Platform::PostPointer(c.from, c.from);
    Platform::PostWheel(c.from);
    TMouse::Update();
    Platform::PostPointer(c.to, c.to);
    Platform::PostWheel(
        static_cast<int>(static_cast<unsigned>(c.to) - static_cast<unsigned>(c.from)));
    TMouse::Update();
    EXPECT_EQ(TMouse::XSpeed(), c.change);
    EXPECT_EQ(TMouse::YSpeed(), c.change);
    EXPECT_EQ(TMouse::ZSpeed(), c.change);
  }
}

TEST_F(ExtremeInput, WindowDraggedToTheEndsOfTheRangeLandsOnTheScreen) {
  struct Case {
    int x, y;  // where the pointer goes while the window is held
  };
  for (const Case& c : {Case{INT_MAX, INT_MAX}, Case{INT_MIN, INT_MIN}, Case{INT_MAX - 20, 10},
                        Case{INT_MIN, INT_MAX}}) {
    SCOPED_TRACE(testing::Message() << "pointer at " << c.x << ", " << c.y);
    Game::InitTypeState();
    Game::CreateDemoWindows();
    Step(150, 105, false);
    Step(150, 105, true);  // press on Test Window's title bar
    Step(150, 105, true);  // held: locked
    Step(c.x, c.y, true);
    Step(c.x / 2, c.y, true);
    Step(c.x, c.y, false);
    EXPECT_GE(TestWindow->X, 0);
    EXPECT_GE(TestWindow->Y, 0);
    EXPECT_LE(TestWindow->X + TestWindow->W, 1024);
    EXPECT_LE(TestWindow->Y + TestWindow->H, 768);
    EXPECT_EQ(TestWindow->A, 1.0f);
  }
}

TEST(RectsOverlapAtTheEndsOfTheRange, RectanglesDoNotWrapIntoEachOther) {
  struct Case {
    int x0, w0, x2, w2;
    int expected;
  };
  const Case cases[] = {
      {INT_MAX, 1, INT_MAX - 5, 10, 1},    // reaching past the end still covers INT_MAX
      {INT_MIN, 1, INT_MAX - 5, 10, 0},    // not wrapped round to the other end
      {INT_MIN, 10, INT_MIN, 1, 1},        // both at the start of the range
      {0, INT_MAX, INT_MAX - 1, 1, 1},     // a rectangle as wide as the range
      {-1, 10, INT_MIN, INT_MAX, 0},       // ends at -2, left of -1
      {INT_MAX, INT_MAX, INT_MIN, 10, 0},  // far past the end is not the start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x0 << "+" << c.w0 << " vs " << c.x2 << "+" << c.w2);
    EXPECT_EQ(RectsOverlap(c.x0, 0, c.w0, 1, c.x2, 0, c.w2, 1), c.expected);
    EXPECT_EQ(RectsOverlap(0, c.x0, 1, c.w0, 0, c.x2, 1, c.w2), c.expected);
  }
}

}  // namespace
