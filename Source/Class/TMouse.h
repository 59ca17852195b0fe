// TMouse: the per-frame mouse state, the pointer lock and the entry to the interface's hit test.
//
// Owns type-level state only and is never instantiated. Update, once per frame, turns the
// platform's held buttons into states 0 (up), 1 (pressed this frame), 2 (held) and records
// the pointer and wheel movement since the previous Update. The focus slots belong to the
// interface manager; TMouse only holds them. CheckUICol asks the hit test the interface
// installs, so the mouse knows no window.
#pragma once

#include <array>

#include "Platform/Object.h"

class TMouse {
 public:
  // Button states are refreshed only while this is 1.
  static int Enabled;
  // By MOUSE_LEFT and MOUSE_RIGHT: 0 up, 1 pressed this frame, 2 held.
  static std::array<int, 2> ButtonState;
  // The interface object under (or locked to) the pointer, and the previous one.
  static Platform::Ref<Platform::TObject> FocusObject;
  static Platform::Ref<Platform::TObject> LastFocusObject;
  // 1 while the pointer is locked.
  static int LockState;
  // Pointer x, y and wheel as read by the last Update, and their change since the one before.
  static std::array<int, 3> LastPosition;
  static std::array<int, 3> MouseSpeed;
  // The hit test CheckUICol runs, installed by the interface (TInterface::InitState); with
  // none, nothing is under the pointer. Wiring, not state: InitState leaves it.
  using HitTestFn = Platform::Ref<Platform::TObject> (*)();
  static HitTestFn HitTest;

  // Puts every global back to its start-up value.
  static void InitState();

  // Samples the buttons, pointer and wheel; once per frame. Returns 0.
  static int Update();
  // 1 when logical button Btn went down in this frame, else 0 (also for unknown buttons).
  static int Hit(int Btn);
  // 1 when logical button Btn has been held since an earlier frame, else 0.
  static int Down(int Btn);
  // Set and clear the lock; both return 1.
  static int Lock();
  static int Unlock();
  static int Locked();
  // The interface object under the pointer, front window first, or Null: a widget whose
  // kind has a hit area (a button, a progress bar), a window (frame and title bar) or a
  // window's panel, as the installed HitTest finds it (UIHit.h). Changes no window list.
  static Platform::Ref<Platform::TObject> CheckUICol();
  // 1 when the pointer, read now from the platform, lies inside the rectangle, else 0.
  static int Collide(int X, int Y, int W, int H);
  static int XSpeed() { return MouseSpeed[0]; }
  static int YSpeed() { return MouseSpeed[1]; }
  static int ZSpeed() { return MouseSpeed[2]; }
};
