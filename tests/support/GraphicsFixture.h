// A fixture for rendering tests: the real GL renderer in a 1024 x 768 window of SDL's
// offscreen video driver (no display needed; on Windows, which has no offscreen GL, a real
// window), opened once per test process and reused.
// Each test starts with the default drawing state and a back buffer cleared to white.
#pragma once

#include <gtest/gtest.h>

#include "Pixels.h"
#include "Platform/Draw.h"
#include "Platform/Graphics.h"

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The whole back buffer as it stands (the batch is drawn first).
  static Platform::Ref<Platform::TPixmap> Frame();
  // One pixel of the back buffer.
  static Rgb At(int x, int y);
};

// The levels per channel by which two ways of drawing one picture may differ where OpenGL
// leaves the rounding to the driver: bilinear weights (even at texel centres), blending and
// tint products. Nearest copies at natural size, solid fills, outlines, glyphs, masks,
// clears and read-backs are exact by definition and get no tolerance. Mesa's llvmpipe,
// whose fixed-point arithmetic lands exactly, gets none either: on it the renderer's
// shortcuts are proved identical to the plain way; other drivers may round one level off.
int DriverRounding();
