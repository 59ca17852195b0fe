// The polled input snapshot: counts that reset when read, and focus changes.
#include <gtest/gtest.h>

#include "Platform/Input.h"

using namespace Platform;

namespace {

int pumped = 0;
void CountPumps() { ++pumped; }

class Input : public ::testing::Test {
 protected:
  void SetUp() override { ResetInput(); }
  void TearDown() override {
    SetEventSource(nullptr);
    ResetInput();
  }
};

}  // namespace

TEST_F(Input, KeyHitCountsPressesSinceTheLastCallForThatKey) {
  PostKeyDown(27);
  PostKeyDown(27);
  PostKeyDown(32);
  EXPECT_EQ(KeyHit(27), 2);
  EXPECT_EQ(KeyHit(27), 0);
  EXPECT_EQ(KeyHit(32), 1);
  EXPECT_EQ(KeyHit(-1), 0);
  EXPECT_EQ(KeyHit(100000), 0);
}

TEST_F(Input, CloseRequestIsReportedOnce) {
  EXPECT_EQ(AppTerminate(), 0);
  PostCloseRequest();
  PostCloseRequest();
  EXPECT_NE(AppTerminate(), 0);
  EXPECT_EQ(AppTerminate(), 0);
}

TEST_F(Input, PointerButtonsAndWheelFollowThePostsAndFocusChangesClearThem) {
  PostPointer(-40, 900);  // outside the window while dragging
  PostButton(1, true);
  PostButton(2, true);
  PostButton(7, true);  // no such button: ignored
  PostWheel(3);
  PostWheel(-1);
  EXPECT_EQ(MouseX(), -40);
  EXPECT_EQ(MouseY(), 900);
  EXPECT_EQ(MouseDown(1), 1);
  EXPECT_EQ(MouseDown(2), 1);
  EXPECT_EQ(MouseDown(3), 0);
  EXPECT_EQ(MouseDown(7), 0);
  EXPECT_EQ(MouseZ(), 2);

  PostFocusChange();
  EXPECT_EQ(MouseDown(1), 0);
  EXPECT_EQ(MouseDown(2), 0);
  EXPECT_EQ(MouseZ(), 0);
  EXPECT_EQ(MouseX(), -40) << "the pointer stays where it was";
}

TEST_F(Input, EventsAreTakenInOnceAtTheFirstQueryOfEachFrame) {
  pumped = 0;
  SetEventSource(CountPumps);
  MouseX();
  MouseY();
  MouseZ();
  MouseDown(1);
  KeyHit(27);
  AppTerminate();
  EXPECT_EQ(pumped, 1) << "one frame, one collection";
  NewInputFrame();
  EXPECT_EQ(pumped, 1) << "not before a query asks";
  AppTerminate();
  MouseX();
  EXPECT_EQ(pumped, 2);
  SetEventSource(CountPumps);
  KeyHit(27);
  EXPECT_EQ(pumped, 3) << "a new source is asked at the next query";
}

// A window system with a motion of 10 pixels pending whenever it is asked.
int pointerX = 0;
void MoveOnEveryCollection() { PostPointer(pointerX += 10, 0); }

TEST_F(Input, AMotionThatArrivesMidFrameWaitsForTheNextFrame) {
  SetEventSource(MoveOnEveryCollection);
  const int first = MouseX();
  EXPECT_EQ(MouseX(), first) << "two reads in one frame agree";
  NewInputFrame();
  EXPECT_EQ(MouseX(), first + 10);
  EXPECT_EQ(MouseX(), first + 10);
}

TEST_F(Input, AHeldBackReleaseLeavesThePointerToMoveAsItArrives) {
  NewInputFrame();
  PostPointer(10, 10);
  PostButton(1, true);
  PostPointer(30, 40);
  PostButton(1, false);  // a quick click: the release waits for the press's second frame
  EXPECT_EQ(MouseDown(1), 1);
  EXPECT_EQ(MouseX(), 30) << "the motion that came with it is not held back";
  NewInputFrame();
  PostPointer(50, 60);
  EXPECT_EQ(MouseDown(1), 1);
  EXPECT_EQ(MouseY(), 60);
  NewInputFrame();
  EXPECT_EQ(MouseDown(1), 0);
  EXPECT_EQ(MouseX(), 50);
}

TEST_F(Input, MoreQuickClicksInOneFrameThanAreKeptEndReleased) {
  NewInputFrame();
  for (int i = 0; i < 40; ++i) {
    PostButton(1, true);
    PostButton(1, false);
  }
  int presses = 0;
  bool wasDown = false;
  for (int frame = 0; frame < 200; ++frame) {
    const bool down = MouseDown(1) != 0;
    presses += down && !wasDown;
    wasDown = down;
    NewInputFrame();
  }
  EXPECT_EQ(presses, 32) << "as many as are kept, each seen";
  EXPECT_EQ(MouseDown(1), 0) << "never left held";
}
