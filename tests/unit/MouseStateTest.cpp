// The per-frame mouse state: button states, movement, the lock and the pointer test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Class/TMouse.h"
#include "Global/Constants.h"
#include "LogicFixture.h"
#include "Platform/Input.h"

namespace {

using MouseState = LogicFixture;

// One frame as the program runs it: the mouse update, then the frame ends (presented).
void RunFrame() {
  TMouse::Update();
  Platform::NewInputFrame();
}

struct ButtonCase {
  const char* name;
  std::vector<int> held;  // platform left button per frame
  std::vector<int> state;
  std::vector<int> hit;
  std::vector<int> down;
};

TEST_F(MouseState, LeftButtonStatesFollowTheFramesItIsHeld) {
  const ButtonCase cases[] = {
      {"held three frames", {1, 1, 1, 0}, {1, 2, 2, 0}, {1, 0, 0, 0}, {0, 1, 1, 0}},
      // Released before its second frame, a press used to read 1, 0 and was never a click; its
      // release is now held back for a frame, as a click held through its hit frame reads.
      {"one-frame press", {1, 0, 0}, {1, 2, 0}, {1, 0, 0}, {0, 1, 0}},
      // Likewise, and the press after it waits for a frame that shows the release.
      {"press again at once", {1, 0, 1, 1}, {1, 2, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 0}},
      {"never pressed", {0, 0}, {0, 0}, {0, 0}, {0, 0}},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMouse::InitState();
    Platform::ResetInput();
    for (std::size_t f = 0; f < c.held.size(); ++f) {
      Platform::PostButton(1, c.held[f] != 0);
      RunFrame();
      EXPECT_EQ(TMouse::ButtonState[MOUSE_LEFT], c.state[f]) << "frame " << f;
      EXPECT_EQ(TMouse::Hit(MOUSE_LEFT), c.hit[f]) << "frame " << f;
      EXPECT_EQ(TMouse::Down(MOUSE_LEFT), c.down[f]) << "frame " << f;
    }
  }
}

// Left-button changes as one frame's events: 'D' down, 'U' up, 'F' a focus change.
void PostLeft(const std::string& events) {
  for (char e : events) {
    if (e == 'F')
      Platform::PostFocusChange();
    else
      Platform::PostButton(1, e == 'D');
  }
}

std::string eventsOfThisFrame;
void PostEventsOfThisFrame() { PostLeft(eventsOfThisFrame); }

struct QuickCase {
  const char* name;
  std::vector<std::string> events;  // per frame
  std::string states;               // the left button's state in each frame
};

// A press and its release that arrive within fewer frames than the interface needs to take
// the press as a click (the press frame and the hit frame) read as a click held that long:
// states 1, 2, 0. Whether the events come from the event source at the frame's first query
// (the program) or are posted between frames (the harness).
TEST_F(MouseState, QuickClicksReadAsClicksHeldThroughTheirHitFrame) {
  const QuickCase cases[] = {
      {"held through its hit frame, the click to match", {"D", "", "U", ""}, "1200"},
      {"press and release in one frame", {"DU", "", "", ""}, "1200"},
      {"released in the frame after the press", {"D", "U", "", ""}, "1200"},
      {"held three frames, as before", {"D", "", "", "U", ""}, "12200"},
      {"two clicks in one frame", {"DUDU", "", "", "", "", "", ""}, "1201200"},
      {"three clicks in one frame", {"DUDUDU", "", "", "", "", "", "", "", "", ""}, "1201201200"},
      {"released and pressed again in one frame", {"D", "", "UD", "", "U", ""}, "120120"},
      {"the whole state posted with each event", {"DDUU", "U", "", ""}, "1200"},
      {"a press a focus change let go of, as before", {"D", "F", "", ""}, "1000"},
      {"a click whole before a focus change", {"DUF", "", "", ""}, "1200"},
      {"a focus change drops only the press still held", {"DUDF", "", "", "", ""}, "12000"},
      {"a press after a focus change, at once", {"FDU", "", "", ""}, "1200"},
  };
  for (bool bySource : {true, false}) {
    for (const QuickCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (bySource ? ", from the event source" : ", posted"));
      TMouse::InitState();
      Platform::ResetInput();
      Platform::SetEventSource(bySource ? &PostEventsOfThisFrame : nullptr);
      std::string states;
      for (const std::string& events : c.events) {
        Platform::NewInputFrame();
        if (bySource)
          eventsOfThisFrame = events;
        else
          PostLeft(events);
        TMouse::Update();
        states += static_cast<char>('0' + TMouse::ButtonState[MOUSE_LEFT]);
      }
      EXPECT_EQ(states, c.states);
    }
  }
  Platform::SetEventSource(nullptr);
}

TEST_F(MouseState, ButtonsAreTrackedIndependently) {
  Platform::PostButton(1, true);
  RunFrame();
  Platform::PostButton(2, true);
  RunFrame();
  EXPECT_EQ(TMouse::ButtonState[MOUSE_LEFT], 2);
  EXPECT_EQ(TMouse::ButtonState[MOUSE_RIGHT], 1);
  Platform::PostButton(1, false);
  RunFrame();
  EXPECT_EQ(TMouse::ButtonState[MOUSE_LEFT], 0);
  EXPECT_EQ(TMouse::ButtonState[MOUSE_RIGHT], 2);
  EXPECT_EQ(TMouse::Down(MOUSE_RIGHT), 1);
}

TEST_F(MouseState, UnknownButtonNumbersReadAsNotPressed) {
  Platform::PostButton(1, true);
  Platform::PostButton(2, true);
  TMouse::Update();
  TMouse::Update();
  for (int btn : {-1, 2, 3, 1000}) {
    EXPECT_EQ(TMouse::Hit(btn), 0) << btn;
    EXPECT_EQ(TMouse::Down(btn), 0) << btn;
  }
}

TEST_F(MouseState, DisabledMouseKeepsButtonStatesButStillMeasuresMotion) {
  Platform::PostButton(1, true);
  TMouse::Update();
  TMouse::Enabled = 0;
  Platform::PostButton(1, false);
  Platform::PostPointer(40, 30);
  TMouse::Update();
  EXPECT_EQ(TMouse::ButtonState[MOUSE_LEFT], 1);
  EXPECT_EQ(TMouse::XSpeed(), 40);
  EXPECT_EQ(TMouse::YSpeed(), 30);
}

TEST_F(MouseState, FirstUpdateMeasuresFromTheOriginThenFrameToFrame) {
  Platform::PostPointer(300, 200);
  Platform::PostWheel(2);
  TMouse::Update();
  EXPECT_EQ(TMouse::XSpeed(), 300);
  EXPECT_EQ(TMouse::YSpeed(), 200);
  EXPECT_EQ(TMouse::ZSpeed(), 2);

  Platform::PostPointer(290, 250);
  Platform::PostWheel(1);
  TMouse::Update();
  EXPECT_EQ(TMouse::XSpeed(), -10);
  EXPECT_EQ(TMouse::YSpeed(), 50);
  EXPECT_EQ(TMouse::ZSpeed(), 1);
  EXPECT_EQ(TMouse::LastPosition, (std::array<int, 3>{290, 250, 3}));

  TMouse::Update();
  EXPECT_EQ(TMouse::XSpeed(), 0);
  EXPECT_EQ(TMouse::YSpeed(), 0);
  EXPECT_EQ(TMouse::ZSpeed(), 0);
}

TEST_F(MouseState, PointerOutsideTheWindowIsFollowed) {
  Platform::PostPointer(10, 10);
  TMouse::Update();
  Platform::PostPointer(-250, 5000);
  TMouse::Update();
  EXPECT_EQ(TMouse::XSpeed(), -260);
  EXPECT_EQ(TMouse::YSpeed(), 4990);
  EXPECT_EQ(TMouse::LastPosition[0], -250);
}

TEST_F(MouseState, FocusChangeReleasesButtonsAndRewindsTheWheel) {
  Platform::PostButton(1, true);
  Platform::PostWheel(3);
  TMouse::Update();
  TMouse::Update();
  ASSERT_EQ(TMouse::ButtonState[MOUSE_LEFT], 2);

  Platform::PostFocusChange();
  TMouse::Update();
  EXPECT_EQ(TMouse::ButtonState[MOUSE_LEFT], 0);
  EXPECT_EQ(TMouse::ZSpeed(), -3);
  TMouse::Update();
  EXPECT_EQ(TMouse::ZSpeed(), 0);
}

TEST_F(MouseState, CollideCoversColumnsXToXPlusWMinusOne) {
  struct {
    int x, y, inside;
  } cases[] = {{10, 10, 1}, {14, 14, 1}, {12, 10, 1}, {15, 14, 0}, {14, 15, 0},
               {9, 12, 0},  {12, 9, 0},  {15, 15, 0}, {-3, -3, 0}};
  for (const auto& c : cases) {
    Platform::PostPointer(c.x, c.y);
    EXPECT_EQ(TMouse::Collide(10, 10, 5, 5), c.inside) << c.x << "," << c.y;
  }
}

TEST_F(MouseState, CollideReadsThePointerNowNotAtTheLastUpdate) {
  Platform::PostPointer(100, 100);
  TMouse::Update();
  Platform::PostPointer(12, 12);
  EXPECT_EQ(TMouse::Collide(10, 10, 5, 5), 1);
  EXPECT_EQ(TMouse::Collide(100, 100, 1, 1), 0);
}

TEST_F(MouseState, EmptyRectanglesAreNeverHit) {
  Platform::PostPointer(10, 10);
  EXPECT_EQ(TMouse::Collide(10, 10, 0, 5), 0);
  EXPECT_EQ(TMouse::Collide(10, 10, 5, 0), 0);
  EXPECT_EQ(TMouse::Collide(11, 11, -3, -3), 0);
}

}  // namespace
