// Window-system events made on purpose: each goes into the window system's own event queue,
// and the event pump takes it in at the next collection as if a device or the window manager
// had sent it. Tests use it to drive the real event path (the pump's translation into the
// input snapshot), which posting into the snapshot directly would skip. Needs open graphics
// on a real driver.
#pragma once

#include <string_view>

namespace Platform {

enum class WindowEvent {
  Quit,          // the system asks the application to end (also SIGTERM, SIGINT)
  Close,         // the window's close box
  FocusGained,   // the window got the input focus
  FocusLost,     // the window lost it
  KeyDown,       // value: the character code KeyHit counts; x: the key's place (Keys.h) or 0
  KeyRepeat,     // likewise; the key's auto-repeat
  KeyUp,         // likewise; the key let go
  Motion,        // the pointer to (x, y)
  ButtonDown,    // value: the button (1 left, 2 right, 3 middle), at (x, y)
  ButtonUp,      // likewise
  Wheel,         // value: notches, positive away from the user
  WheelFlipped,  // value: notches, reported the other way round by a "natural" scroll setting
  Hidden,        // the window manager hid the window (as when it is minimized)
  Shown,         // and showed it again, raised (with the input focus)
};

// Queues the event; false when the window system's queue does not take it.
bool QueueWindowEvent(WindowEvent kind, int value = 0, int x = 0, int y = 0);

// Text events of the input method, as its window system gives them.
enum class TextEvent {
  Commit,           // text typed: up to 31 bytes an event, as the window system splits it
  Composition,      // the composition and its cursor (code points), up to 31 bytes
  LongComposition,  // the same in the event for longer ones, whose text the pump frees
};
// Queues the event with these bytes, as they are; false when the queue does not take it or
// the bytes do not fit the event.
bool QueueTextEvent(TextEvent kind, std::string_view bytes, int cursor = 0);
// Whether the window system's text input is on now (the input method listening).
bool WindowTextInputActive();

}  // namespace Platform
