// FrameHarness: runs the real program frame by frame under scripted input.
//
// Start runs a program's own start-up (Game::Startup unless given another) on the real
// platform layer and renderer, in SDL's offscreen video driver, with a clock that advances
// 16 ms per reading. Each Frame first makes the program's exit test, then runs Game::Frame
// with the input scripted so far; the frame's pixels are kept as they stood just before Flip
// presented them. Input persists between frames, as a real mouse does.
//
// The frames a press takes (PressAt, Click and Drag run them for you):
//   frame 1  button down, state 1  the hit test runs, but the press does not count yet: the
//                                  release branch runs and nothing is hit
//   frame 2  held, state 2         the hit test finds the object again: OnMouseHit (a window
//                                  is raised, a bar takes the click), drawn so in this frame
//   frame 3+ held, pointer held    OnMouseDown each frame: a window follows the pointer, a
//                                  button shows its pressed look from here
//   release  button up             OnMouseRelease, the pointer is free again; a button still
//                                  shows its pressed look in this frame's picture
//   next     up                    the hit test runs again: hover or normal look
// A press and its release posted before one frame (PressAndRelease, QuickClick) take the same
// frames: the input snapshot holds the release back until the press has had frames 1 and 2.
// The hit test runs before the windows are drawn, on the positions the widgets had in the
// previous frame: in the first frame after start-up no widget is hit at all.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIWindow.h"
#include "Class/Interface/UIKind.h"
#include "Game.h"
#include "Pixels.h"
#include "Platform/Image.h"
#include "Platform/List.h"
#include "Platform/Pixmap.h"

class FrameHarness {
 public:
  FrameHarness();
  ~FrameHarness();
  FrameHarness(const FrameHarness&) = delete;
  FrameHarness& operator=(const FrameHarness&) = delete;

  // The program's start-up; false when the graphics cannot open. A widget it created whose
  // kind is on no kind list the program runs with (it would never be drawn) fails the test,
  // named.
  bool Start(bool (*startup)() = &Game::Startup);

  // Input for the frames that follow.
  FrameHarness& Pointer(int x, int y);
  FrameHarness& Press(int button = 1);
  FrameHarness& Release(int button = 1);
  // A press and its release within one frame, as a quick click delivers them.
  FrameHarness& PressAndRelease(int button = 1);
  FrameHarness& Wheel(int notches);
  // A press counted by KeyHit (a character code; 27 is Escape).
  FrameHarness& Key(int code);
  // The keyboard by place (Platform/Keys.h), as the window's event pump posts it: a key down
  // (Escape's also counts as KeyHit(27), as from the keyboard), its system repeats, its
  // release, and a press and release within one frame.
  FrameHarness& KeyDown(int key);
  FrameHarness& KeyRepeat(int key, int times = 1);
  FrameHarness& KeyUp(int key);
  FrameHarness& KeyTap(int key) { return KeyDown(key).KeyUp(key); }
  // Text the input method commits, and its composition (cursor in code points; "" ends it),
  // as the window's event pump posts them.
  FrameHarness& Type(std::string_view utf8);
  FrameHarness& Compose(std::string_view utf8, int cursor);
  FrameHarness& CloseRequest();
  FrameHarness& FocusChange();

  // One frame of the program; false (and no frame) when the exit test ends the program.
  bool Frame();
  // n frames; false as soon as one is not run.
  bool Frames(int n);
  // One turn of the program's own loop (Game::Turn): a frame, or while the window is hidden
  // none, until it is shown again or closing is requested. False when the exit test ends it.
  bool Turn();

  // Left-button gestures, each with the frames it needs; false as soon as a frame is not run.
  // The pointer to (x, y), the button down, and the two frames after which the press has
  // hit: the object there has had OnMouseHit, and the last frame shows it.
  bool PressAt(int x, int y);
  // PressAt, then the release and its frame.
  bool Click(int x, int y);
  // The pointer to (x, y), a press and its release before the next frame, and the three frames
  // the interface takes to see them (as many as Click runs).
  bool QuickClick(int x, int y);
  // PressAt (fromX, fromY), then `steps` frames moving in equal steps to (toX, toY) with the
  // button held, then the release and its frame.
  bool Drag(int fromX, int fromY, int toX, int toY, int steps = 1);
  // Click at the middle of where the widget is hit (its HitArea, from the last frame).
  template <class K>
  requires UIKind::Hittable<K>
  bool Click(const K* widget) {
    if (!widget) {
      ADD_FAILURE() << "no widget to click";
      return false;
    }
    const UIRect area = widget->HitArea();
    return Click(area.X + area.W / 2, area.Y + area.H / 2);
  }

  // The n-th widget of kind T (from 0, counting only T's) in the window's panel; nullptr, and
  // a test failure, when there is none.
  template <class T>
  static T* Child(const Platform::Ref<TUIWindow>& window, int n) {
    int seen = 0;
    for (const Platform::Ref<Platform::TObject>& child : *window->Panel->ChildList)
      if (T* widget = Platform::As<T>(child); widget && seen++ == n) return widget;
    ADD_FAILURE() << "window \"" << window->Text[0] << "\" has " << seen
                  << " widgets of the kind asked for, no number " << n;
    return nullptr;
  }

  // Whether frames are read back (on by default).
  void KeepPixels(bool on) { keepPixels_ = on; }
  // The last frame read back, as presented.
  const Platform::Ref<Platform::TPixmap>& Pixels() const { return pixels_; }
  // The colour of pixel (x, y) of the last frame. A point off the screen, or no frame, is a
  // test failure, and the answer (-1, -1, -1) matches no colour: never a silent black.
  Rgb At(int x, int y) const;
  // Whether the last frame shows `look` with its top-left at (x, y): each opaque pixel of the
  // image within `tolerance` levels per channel (transparent ones show what lies behind and
  // are not compared). Otherwise how many pixels differ, and the first few.
  ::testing::AssertionResult Shows(const Platform::Ref<Platform::TImage>& look, int x, int y,
                                   int tolerance = 0) const;
  // What covers a look: another look placed at (x, y) (its opaque pixels), or without a look
  // the rectangle (x, y, w, h) (live drawing, such as text).
  struct Placed {
    Platform::Ref<Platform::TImage> look;
    int x, y;
    int w = 0, h = 0;
  };
  // Shows, for the pixels of `look` that none of `covers` lies over: a look partly under
  // another (a knob over its track, a dialog over a window).
  ::testing::AssertionResult ShowsUnder(const Platform::Ref<Platform::TImage>& look, int x, int y,
                                        std::initializer_list<Placed> covers,
                                        int tolerance = 0) const;
  // Whether the last frame shows `text` (ASCII) in the built-in font at (x, y) in `colour`:
  // each glyph's pixels are that colour and the rest of its 8 x 16 cell is not.
  ::testing::AssertionResult ShowsText(std::string_view text, int x, int y,
                                       const Rgb& colour) const;
  // Whether every pixel of the rectangle (x, y, w, h) of the last frame is `colour`.
  ::testing::AssertionResult RegionIs(int x, int y, int w, int h, const Rgb& colour,
                                      int tolerance = 0) const;

 private:
  static void Capture(void* self);
  // "" when the rectangle lies on the last frame, else why not.
  std::string OffFrame(int x, int y, int w, int h) const;
  Platform::Ref<Platform::TPixmap> pixels_;
  bool keepPixels_ = true;
};
