// TInterface: the per-frame driver of the windowed interface; type-level only.
//
// Init builds the interface kinds' shared gradient images (after graphics open, before the
// first window). Update, once per frame after TMouse::Update, finds the object under the
// pointer, turns the left button into leave, over, hit, down and release events, each sent
// to the object through its kind on the program's kind list (UIDispatch.h), then draws
// every window. Its state is TMouse's focus slots and lock; it is the only place where mouse
// input reaches interface objects. Every operation returns 0.
//
// While the game runs, windows open and close through Open and Close: both take effect at the
// start of the next frame (StartFrame), before its events, where the back buffer is still free
// to render looks on, so the frame drawn afterwards is whole.
#pragma once

#include <functional>

#include "Platform/Object.h"

class TUIWindow;

class TInterface {
 public:
  // Nothing waiting to open or close; the mouse's CheckUICol answered by UIHit.
  static void InitState();
  // Runs `build` at the start of the next frame: it creates windows and widgets as a start-up
  // does (TUIWindow::Create, AddButton, a kind's Create), looks included. A build that opens
  // more runs a frame later.
  static void Open(std::function<void()> build);
  // Takes the window off the screen at the start of the next frame, before the windows asked
  // to open then; the interface lets go of it and of its widgets (focus, hover), so it is freed
  // with the program's last reference. A window not on the screen by then is left alone.
  static void Close(Platform::Ref<TUIWindow> window);
  // The frame's first step: the previous frame's notices dropped, then what Close and Open
  // asked for. Costs nothing and allocates nothing when nothing was asked.
  static void StartFrame();
  // Told of each window as it is taken off the screen, after the mouse let go of it; nullptr
  // for nobody. A focused typing field sets it, to let go of the keyboard with its window, so
  // the interface needs no knowledge of fields (nor a program without them their code).
  static void (*WindowClosing)(const TUIWindow& window);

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
