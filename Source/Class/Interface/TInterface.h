// TInterface: the per-frame driver of the windowed interface; type-level only.
//
// Init builds the interface kinds' shared gradient images (after graphics open, before the
// first window). Update, once per frame after TMouse::Update, finds the object under the
// pointer, turns the left button into leave, over, hit, down and release events, each sent
// to the object through its kind on the program's kind list (UIDispatch.h), then draws
// every window. Its state is TMouse's focus slots and lock; it is the only place where mouse
// input reaches interface objects. Every operation returns 0.
#pragma once

class TInterface {
 public:
  static int Init();
  static int Update();
  // The pointer left LastFocusObject (a button there goes back to its normal look).
  static int OnMouseLeave();
  // The pointer is over FocusObject (a button there shows its hover look).
  static int OnMouseOver();
  // The left button is held on FocusObject and the mouse is free: its hit, and the lock
  // when it holds the pointer (a window, button or progress bar raises its window).
  static int OnMouseHit();
  // The left button is held on the locked FocusObject: drag a window, press a button.
  static int OnMouseDown();
  // The left button is not held: a window under or locked to the pointer ends its drag.
  static int OnMouseRelease();
};
