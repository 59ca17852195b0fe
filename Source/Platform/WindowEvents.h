// Window-system events made on purpose: each goes into the window system's own event queue,
// and the event pump takes it in at the next collection as if a device or the window manager
// had sent it. Tests use it to drive the real event path (the pump's translation into the
// input snapshot), which posting into the snapshot directly would skip. Needs open graphics
// on a real driver.
#pragma once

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

}  // namespace Platform
