// The keyboard as a program reads it: one snapshot per frame by the key's place, nothing lost
// between frames, focus loss letting keys go, the character a key types in the player's
// layout, and Escape, the shell's key unless the program takes it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Class/TKeyboard.h"
#include "Game.h"
#include "LogicFixture.h"
#include "Platform/Input.h"
#include "Platform/Keys.h"

using namespace Platform;

namespace {

// The posted input and the key layout outlive a test object, so both are put back around each
// test. Otherwise a key left down or the French layout would reach the next test.
class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override { ResetInput(); }
  void TearDown() override {
    SetKeyLayout(nullptr);
    ResetInput();
  }
};

// What TKeyboard reads for one key in one frame.
struct Seen {
  // The order matters: the tables fill these by position, so {1, 1, 1, 0} is a key pressed and let
  // go within one frame, with no repeats.
  int held, hit, released, repeats;
  bool operator==(const Seen&) const = default;
};
// Found by gtest through the type's namespace, so a failed comparison prints the four readings by
// name.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << "{held " << s.held << ", hit " << s.hit << ", released " << s.released
             << ", repeats " << s.repeats << "}";
}
// The first of these calls in a frame fixes that frame's snapshot, so all four answer from the
// same moment.
Seen Read(int key) {
  return {TKeyboard::Held(key), TKeyboard::Hit(key), TKeyboard::Released(key),
          TKeyboard::Repeats(key)};
}

// One frame: what is posted before it, then what the program reads in it.
struct FrameCase {
  // Runs inside the frame, before its first read, so what it posts counts in that same frame.
  std::function<void()> posts;
  Seen seen;
};
struct Script {
  const char* name;
  int key;
  std::vector<FrameCase> frames;
};

// The key is captured by value because the post runs later, in the test's loop, after this
// function has returned.
auto Down(int key) {
  return [key] { PostKey(key, true); };
}
auto Up(int key) {
  return [key] { PostKey(key, false); };
}
// A frame without posts shows what carries over: held stays, while hit, released and repeats fall
// back to 0.
auto Nothing() {
  return [] {};
}

constexpr Seen kIdle{0, 0, 0, 0};

TEST_F(Keyboard, EachFrameShowsThePostsSinceThePreviousOne) {
  const Script scripts[] = {
      {"pressed, held with repeats, let go",
       KEY_LEFT,
       {{Down(KEY_LEFT), {1, 1, 0, 0}},
        {Nothing(), {1, 0, 0, 0}},
        {[] {
           // Repeats are counted, not flagged: three posts read 3, and the count is 0 again in the
           // next frame.
           PostKeyRepeat(KEY_LEFT);
           PostKeyRepeat(KEY_LEFT);
           PostKeyRepeat(KEY_LEFT);
         },
         {1, 0, 0, 3}},
        {Nothing(), {1, 0, 0, 0}},
        {Up(KEY_LEFT), {0, 0, 1, 0}},
        {Nothing(), kIdle}}},
      {"down and up within one frame: held in it, and gone in the next",
       KEY_F12,
       {{[] {
           // Held reads 1 although the key is already up, so a program that only polls Held still
           // notices the tap.
           PostKey(KEY_F12, true);
           PostKey(KEY_F12, false);
         },
         {1, 1, 1, 0}},
        {Nothing(), kIdle}}},
      {"let go and pressed again within one frame: still held after it",
       KEY_SPACE,
       {{Down(KEY_SPACE), {1, 1, 0, 0}},
        {[] {
           // This frame reads {1, 1, 1, 0} just as a tap does; only the next frame tells them
           // apart, with held still 1 here.
           PostKey(KEY_SPACE, false);
           PostKey(KEY_SPACE, true);
         },
         {1, 1, 1, 0}},
        {Nothing(), {1, 0, 0, 0}}}},
      {"two taps in one frame show as one",
       KEY_A,
       {{[] {
           PostKey(KEY_A, true);
           PostKey(KEY_A, false);
           PostKey(KEY_A, true);
           PostKey(KEY_A, false);
         },
         {1, 1, 1, 0}},
        {Nothing(), kIdle}}},
      {"the state posted again changes nothing",
       KEY_KP_ENTER,
       {{[] {
           // The second post finds the key already down, so it is neither another hit nor a
           // repeat.
           PostKey(KEY_KP_ENTER, true);
           PostKey(KEY_KP_ENTER, true);
         },
         {1, 1, 0, 0}},
        {Down(KEY_KP_ENTER), {1, 0, 0, 0}},
        {[] {
           PostKey(KEY_KP_ENTER, false);
           PostKey(KEY_KP_ENTER, false);
         },
         {0, 0, 1, 0}},
        {Up(KEY_KP_ENTER), kIdle}}},
      {"a repeat of a key not held counts nothing",
       KEY_F24,
       {{[] { PostKeyRepeat(KEY_F24); }, kIdle}}},
      {"focus lost: the held key is let go in the next frame, its late release ignored",
       KEY_RSYSTEM,
       {{Down(KEY_RSYSTEM), {1, 1, 0, 0}},
        {[] { PostFocusChange(); }, {0, 0, 1, 0}},
        {Up(KEY_RSYSTEM), kIdle}}},
      {"focus lost in the press's own frame: the press is still seen",
       KEY_W,
       {{[] {
           PostKey(KEY_W, true);
           PostFocusChange();
         },
         {1, 1, 1, 0}},
        {Nothing(), kIdle}}},
  };
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.name);
    // A script may end with its key still down, as the KEY_SPACE one does, so each begins from
    // cleared input.
    ResetInput();
    int frame = 0;
    for (const FrameCase& step : script.frames) {
      NewInputFrame();
      step.posts();
      EXPECT_EQ(Read(script.key), step.seen) << "frame " << ++frame;
      // Reading uses nothing up: several callers may ask for the same key in one frame and get the
      // same answer.
      EXPECT_EQ(Read(script.key), step.seen) << "read again in frame " << frame;
    }
  }
}

TEST_F(Keyboard, APostAfterTheFramesFirstReadWaitsForTheNextFrame) {
  NewInputFrame();
  // This read takes the frame's snapshot, even though there is nothing to see yet.
  EXPECT_EQ(Read(KEY_UP), kIdle);
  PostKey(KEY_UP, true);
  PostKeyRepeat(KEY_UP);
  EXPECT_EQ(Read(KEY_UP), kIdle) << "one frame, one snapshot";
  NewInputFrame();
  // The repeat counts as well, because the press posted before it had made the key held.
  EXPECT_EQ(Read(KEY_UP), (Seen{1, 1, 0, 1}));
}

TEST_F(Keyboard, EveryKeyIsAKeyOfItsOwnAndUnknownCodesReadNothing) {
  NewInputFrame();
  // Presses every other key, so two keys sharing one slot would show up as a wrong neighbour. The
  // check by key % 2 relies on KEY_NONE being even.
  for (int key = KEY_NONE + 1; key < KEY_COUNT; key += 2) PostKey(key, true);
  for (int key = KEY_NONE + 1; key < KEY_COUNT; ++key)
    ASSERT_EQ(TKeyboard::Held(key), key % 2) << "key " << key;
  // The codes are the "no key" value, one below the range, one just past its end and one far
  // beyond it.
  for (const int unknown : {static_cast<int>(KEY_NONE), -1, static_cast<int>(KEY_COUNT), 1 << 30}) {
    PostKey(unknown, true);
    PostKeyRepeat(unknown);
    // The frame above has already been read, so without a new one these posts would go unseen and
    // the check would prove nothing.
    NewInputFrame();
    EXPECT_EQ(Read(unknown), kIdle) << unknown;
    EXPECT_EQ(TKeyboard::Character(unknown), 0) << unknown;
  }
}

TEST_F(Keyboard, KeyHitCountsCharacterCodesApartFromPlaces) {
  NewInputFrame();
  PostKey(KEY_ESCAPE, true);
  EXPECT_EQ(KeyHit(27), 0) << "a place is not a press KeyHit counts";
  // KeyHit sees this post at once, in a frame where it has already been asked, unlike the snapshot
  // behind TKeyboard.
  PostKeyDown(27);
  EXPECT_EQ(KeyHit(27), 1);
  EXPECT_EQ(TKeyboard::Hit(KEY_ESCAPE), 1);
}

// A French layout's corner: A and Q, Z and W trade places, and the top row types symbols.
int French(int key) {
  switch (key) {
    case KEY_Q:
      return 'a';
    case KEY_A:
      return 'q';
    case KEY_W:
      return 'z';
    case KEY_Z:
      return 'w';
    case KEY_1:
      return '&';
    case KEY_2:
      // 0xE9 is 233, too large for a signed char, which is why characters travel as int.
      return 0xE9;  // é
    default:
      return 0;
  }
}

TEST_F(Keyboard, APlaceTypesWhatThePlayersLayoutSays) {
  EXPECT_EQ(TKeyboard::Character(KEY_Q), 0) << "no layout, no characters";
  SetKeyLayout(French);
  const struct {
    int key, character;
  } cases[] = {{KEY_Q, 'a'}, {KEY_A, 'q'},  {KEY_W, 'z'},
               {KEY_1, '&'}, {KEY_2, 0xE9}, {KEY_LEFT, 0}};
  for (const auto& c : cases) EXPECT_EQ(TKeyboard::Character(c.key), c.character) << c.key;
  // The game's keys stay where they are: W is pressed by its place whatever it types.
  NewInputFrame();
  PostKey(KEY_W, true);
  EXPECT_EQ(TKeyboard::Hit(KEY_W), 1);
  EXPECT_EQ(TKeyboard::Hit(KEY_Z), 0);
}

// Escape through the program's own exit test, on the null driver.
using Escape = LogicFixture;

TEST_F(Escape, EndsTheProgramUnlessTheProgramTookIt) {
  const struct {
    const char* name;
    bool taken;
    bool closeRequest;
    bool ends;
  } cases[] = {
      {"the shell's Escape", false, false, true},
      {"the program's Escape", true, false, false},
      {"the program's Escape and a close request", true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Platform::ResetInput();
    Game::TakeEscape(c.taken);
    Platform::NewInputFrame();
    // One Escape press is posted both ways: the character code 27 is what the exit test counts,
    // the place is what TKeyboard reads.
    Platform::PostKeyDown(27);
    Platform::PostKey(KEY_ESCAPE, true);
    if (c.closeRequest) Platform::PostCloseRequest();
    EXPECT_EQ(Game::ExitRequested(), c.ends);
    EXPECT_EQ(TKeyboard::Hit(KEY_ESCAPE), 1) << "the keyboard sees Escape either way";
    // The first call used up the press, and the close request too where there was one.
    EXPECT_FALSE(Game::ExitRequested()) << "each press is counted once";
  }
}

// A press made while the program holds Escape must not wait around and close it later; only a
// fresh press after the handback ends it.
TEST_F(Escape, PressedWhileTakenDoesNotEndTheProgramOnceGivenBack) {
  Game::TakeEscape(true);
  Platform::PostKeyDown(27);
  Frame();
  EXPECT_FALSE(Game::ExitRequested());
  Game::TakeEscape(false);
  EXPECT_FALSE(Game::ExitRequested());
  Platform::PostKeyDown(27);
  EXPECT_TRUE(Game::ExitRequested());
}

TEST_F(Escape, IsTheShellsAgainAfterTheShellIsReset) {
  Game::TakeEscape(true);
  // Resetting the shell's state also drops the program's claim on Escape, with no
  // TakeEscape(false) needed.
  Game::InitTypeState();
  Platform::PostKeyDown(27);
  EXPECT_TRUE(Game::ExitRequested());
}

}  // namespace
