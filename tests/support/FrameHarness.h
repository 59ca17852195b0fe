// FrameHarness: runs the real program frame by frame under scripted input.
//
// Start runs the program's own start-up (Game::Startup) on the real platform layer and
// renderer, in SDL's offscreen video driver, with a clock that advances 16 ms per reading.
// Each Frame first makes the program's exit test, then runs Game::Frame with the input
// scripted so far; the frame's pixels are kept as they stood just before Flip presented
// them. Input persists between frames, as a real mouse does.
#pragma once

#include "Pixels.h"
#include "Platform/Pixmap.h"

class FrameHarness {
 public:
  FrameHarness();
  ~FrameHarness();
  FrameHarness(const FrameHarness&) = delete;
  FrameHarness& operator=(const FrameHarness&) = delete;

  // The program's start-up; false when the graphics cannot open.
  bool Start();

  // Input for the frames that follow.
  FrameHarness& Pointer(int x, int y);
  FrameHarness& Press(int button = 1);
  FrameHarness& Release(int button = 1);
  FrameHarness& Wheel(int notches);
  FrameHarness& Key(int code);
  FrameHarness& CloseRequest();
  FrameHarness& FocusChange();

  // One frame of the program; false (and no frame) when the exit test ends the program.
  bool Frame();
  // n frames; false as soon as one is not run.
  bool Frames(int n);

  // Whether frames are read back (on by default).
  void KeepPixels(bool on) { keepPixels_ = on; }
  // The last frame read back, as presented.
  const Platform::Ref<Platform::TPixmap>& Pixels() const { return pixels_; }
  Rgb At(int x, int y) const { return PixelOf(pixels_, x, y); }

 private:
  static void Capture(void* self);
  Platform::Ref<Platform::TPixmap> pixels_;
  bool keepPixels_ = true;
};
