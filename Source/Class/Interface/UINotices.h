// UINotices: what the widgets tell the program, frame by frame.
//
// A widget posts a notice when a player did something to it: a button is clicked (pressed
// and let go over it: UIEVENT_BUTTON), a progress bar is clicked (UIEVENT_PROGBAR, its new
// Progress, told on every click even when the value stays), a program's own kind posts what it
// likes under a number of its own, from UIEVENT_PROGRAM on (every number: Global/Constants.h).
// The frame drops the previous frame's notices before its events run, so the program's step
// (Shell.h) reads exactly the notices of its own frame, and notices that nobody reads never
// pile up. Each notice holds its widget, so it stays valid even when the widget's window was
// closed. Posting allocates nothing until a frame posts more notices than any frame before it
// (room for 16 is made at start-up).
#pragma once

#include <span>
#include <vector>

#include "Global/Constants.h"
#include "Platform/Object.h"

struct UINotice {
  int Event = 0;                            // UIEVENT_BUTTON, UIEVENT_PROGBAR, or a kind's own
  Platform::Ref<Platform::TObject> Source;  // the widget that posted it
  int Value = 0;                            // the new value (a bar's Progress); 0 for a click
};

class UINotices {
 public:
  // No notices, room for 16.
  static void InitState();
  // Tells the program that `source` raised `event` with `value`; source must be shared (Ref).
  static void Post(Platform::TObject& source, int event, int value = 0);
  // This frame's notices, in the order they were posted.
  static std::span<const UINotice> All() { return Posted; }
  // The first notice `source` posted this frame, or nullptr: if (UINotices::From(button)) ...
  static const UINotice* From(const Platform::TObject* source);
  template <class T>
  static const UINotice* From(const Platform::Ref<T>& source) {
    return From(source.get());
  }
  // Forgets every notice; the frame calls it before its events.
  static void Drop() { Posted.clear(); }

 private:
  static std::vector<UINotice> Posted;
};
