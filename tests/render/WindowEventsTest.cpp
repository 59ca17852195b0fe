// The event pump: window-system events, put into the real event queue, as the input snapshot
// sees them at the next collection.
#include <functional>
#include <vector>

#include "GraphicsFixture.h"
#include "Platform/Input.h"
#include "Platform/Keys.h"
#include "Platform/WindowEvents.h"

using namespace Platform;

namespace {

// Puts lists of window events into the queue, collects them with NewInputFrame and asks the input
// functions what they report; a second test asks directly which character a key types. What the
// fields of a queued event hold depends on its kind: for keys, value is the character code and x
// the key's place; for buttons, value is the button number and x, y the position; for the wheel,
// value is the notches. Fields left out are 0, which is why {FocusLost} alone is enough.
struct Queued {
  WindowEvent kind;
  int value = 0, x = 0, y = 0;
};

struct Case {
  const char* name;
  std::vector<Queued> events;
  // Runs after the first collection; a check that needs later frames calls NewInputFrame itself.
  std::function<void()> check;
};

using WindowEvents = GraphicsTest;

TEST_F(WindowEvents, EachKindReachesTheSnapshotAtTheNextCollection) {
  using enum WindowEvent;
  const Case cases[] = {
      {"a key press, not its repeats",
       {{KeyDown, 27}, {KeyRepeat, 27}, {KeyRepeat, 27}},
       [] { EXPECT_EQ(KeyHit(27), 1); }},
      {"keys by place, codes past the characters' among them",
       {{KeyDown, 0, KEY_LEFT},
        {KeyDown, 0, KEY_F12},
        {KeyDown, 0, KEY_F24},
        {KeyDown, 0, KEY_KP_ENTER},
        {KeyDown, 0, KEY_RCTRL}},
       [] {
         for (int key : {KEY_LEFT, KEY_F12, KEY_F24, KEY_KP_ENTER, KEY_RCTRL})
           EXPECT_TRUE(KeyHeld(key) && KeyWentDown(key)) << key;
         EXPECT_FALSE(KeyHeld(KEY_RIGHT));
       }},
      {"a key's press, repeats and release in one collection: a press, held in its frame",
       {{KeyDown, 'a', KEY_A},
        {KeyRepeat, 'a', KEY_A},
        {KeyRepeat, 'a', KEY_A},
        {KeyUp, 'a', KEY_A}},
       [] {
         // Repeats do not add to KeyHit; they are counted apart in KeyRepeats. The release shows
         // at once in KeyWentUp, yet KeyHeld stays true until the next collection, so a quick tap
         // is not lost.
         EXPECT_EQ(KeyHit('a'), 1);
         EXPECT_TRUE(KeyHeld(KEY_A) && KeyWentDown(KEY_A) && KeyWentUp(KEY_A));
         EXPECT_EQ(KeyRepeats(KEY_A), 2);
         NewInputFrame();
         EXPECT_FALSE(KeyHeld(KEY_A));
       }},
      {"Escape counts for KeyHit(27) and by its place",
       {{KeyDown, 27, KEY_ESCAPE}},
       [] {
         EXPECT_EQ(KeyHit(27), 1);
         EXPECT_TRUE(KeyWentDown(KEY_ESCAPE));
       }},
      {"focus lost lets a held key go",
       {{KeyDown, 0, KEY_UP}, {FocusLost}},
       [] {
         // No KeyUp was queued: the focus change itself produces the release, and KeyHeld is
         // expected false one frame later.
         EXPECT_TRUE(KeyWentUp(KEY_UP));
         NewInputFrame();
         EXPECT_FALSE(KeyHeld(KEY_UP));
       }},
      {"the system's quit request", {{Quit}}, [] { EXPECT_EQ(AppTerminate(), 1); }},
      {"the close box", {{Close}}, [] { EXPECT_EQ(AppTerminate(), 1); }},
      {"motion, the last one counts",
       {{Motion, 0, 10, 20}, {Motion, 0, -30, 900}},
       [] {
         // A negative position comes through as it is, not limited to 0.
         EXPECT_EQ(MouseX(), -30);
         EXPECT_EQ(MouseY(), 900);
       }},
      {"a press moves the pointer to where it happened",
       {{ButtonDown, 1, 40, 50}, {ButtonDown, 2, 41, 51}, {ButtonDown, 3, 42, 52}},
       [] {
         // The sum is 3 only if all three buttons are down together; the position is that of the
         // last press.
         EXPECT_EQ(MouseDown(1) + MouseDown(2) + MouseDown(3), 3);
         EXPECT_EQ(MouseX(), 42);
         EXPECT_EQ(MouseY(), 52);
       }},
      // A press and its release in one collection were never seen; now the release waits
      // for the press's second frame, as for a click held through its hit frame.
      {"a release, after the press's two frames",
       {{ButtonDown, 1}, {ButtonUp, 1, 5, 6}},
       [] {
         // The position and the button part ways here: the pointer is at the release's 5 in the
         // first frame, while the button reads 1, 1 and then 0 over three frames.
         EXPECT_EQ(MouseDown(1), 1);
         EXPECT_EQ(MouseX(), 5) << "the release's position at once";
         NewInputFrame();
         EXPECT_EQ(MouseDown(1), 1);
         NewInputFrame();
         EXPECT_EQ(MouseDown(1), 0);
       }},
      {"wheel notches add up", {{Wheel, 3}, {Wheel, -1}}, [] { EXPECT_EQ(MouseZ(), 2); }},
      {"a flipped wheel counts the other way",
       {{WheelFlipped, 2}},
       [] { EXPECT_EQ(MouseZ(), -2); }},
      {"focus lost releases the buttons and the wheel goes back to 0",
       {{Motion, 0, 70, 80},
        {ButtonDown, 1, 70, 80},
        {ButtonDown, 2, 70, 80},
        {Wheel, 4},
        {FocusLost}},
       [] {
         // The presses and the 4 notches came earlier in the same collection, so the focus change
         // cancels them before any frame reports them. Events queued after it still count, as the
         // last case shows.
         EXPECT_EQ(MouseDown(1) + MouseDown(2), 0);
         EXPECT_EQ(MouseZ(), 0);
         EXPECT_EQ(MouseX(), 70) << "the pointer stays";
       }},
      {"focus gained likewise",
       {{ButtonDown, 1}, {Wheel, -2}, {FocusGained}},
       [] {
         EXPECT_EQ(MouseDown(1), 0);
         EXPECT_EQ(MouseZ(), 0);
       }},
      {"a press after the focus change counts",
       {{FocusGained}, {ButtonDown, 1}},
       [] { EXPECT_EQ(MouseDown(1), 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this a button, key or wheel position left by one case would show in the next one's
    // check.
    ResetInput();
    for (const Queued& e : c.events) ASSERT_TRUE(QueueWindowEvent(e.kind, e.value, e.x, e.y));
    // The one collection each case gets before its check: the whole list is taken in together,
    // which is what makes the cases with press and release in one frame possible.
    NewInputFrame();
    c.check();
  }
  // The last case ends with button 1 down, which must not carry over into later tests.
  ResetInput();
}

// The window system's own layout (the offscreen driver's: US): printable keys type their
// character, lower-case; keys that type nothing, or only a control code, type 0.
TEST_F(WindowEvents, TheWindowSystemsLayoutTellsWhatAPlaceTypes) {
  const struct {
    int key, character;
  } cases[] = {{KEY_A, 'a'},     {KEY_Z, 'z'},     {KEY_0, '0'},     {KEY_1, '1'},
               {KEY_SPACE, ' '}, {KEY_SLASH, '/'}, {KEY_GRAVE, '`'}, {KEY_LEFT, 0},
               {KEY_F1, 0},      {KEY_F24, 0},     {KEY_ENTER, 0},   {KEY_ESCAPE, 0},
               {KEY_DELETE, 0},  {KEY_KP_1, 0},    {KEY_LSHIFT, 0},  {KEY_NONE, 0}};
  // KeyCharacter is asked directly, with no event queued and no collection. The keypad's 1 is
  // expected to give 0, unlike the 1 of the main row.
  for (const auto& c : cases) EXPECT_EQ(KeyCharacter(c.key), c.character) << "key " << c.key;
}

}  // namespace
