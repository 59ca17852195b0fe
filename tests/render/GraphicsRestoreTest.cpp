// Every GPU object is a copy of what main memory keeps: deleted and made again mid-run (as a
// browser's lost and restored context asks), the frames go on pixel for pixel the same.
#include <gtest/gtest.h>

#include "Census.h"
#include "Class/Interface/TUIWindow.h"
#include "FrameHarness.h"
#include "Game.h"
#include "InterfaceRenderFixture.h"
#include "Platform/Graphics.h"

using namespace Platform;

namespace {

TEST(GraphicsRestore, FramesAfterTheGpuObjectsAreMadeAgainAreTheSame) {
  FrameHarness program;
  ASSERT_TRUE(program.Start()) << GraphicsError();
  // Test Window held half over BIG WINDOW!: looks, text, blending and a gradient all show.
  program.Pointer(150, 105).Press();
  ASSERT_TRUE(program.Frames(2));
  ASSERT_TRUE(program.Pointer(250, 205).Frames(2));
  ASSERT_EQ(TestWindow->X, 200);
  ASSERT_EQ(TestWindow->A, 0.5f);
  const Ref<TPixmap> before = program.Pixels();
  ASSERT_TRUE(program.Frame());
  ASSERT_EQ(PictureDifference(before, program.Pixels()), "") << "the held frame is steady";
  const TCensus held = TakeCensus();

  ASSERT_TRUE(RestoreGraphicsObjects()) << GraphicsError();
  ASSERT_TRUE(program.Frame());
  EXPECT_EQ(PictureDifference(before, program.Pixels()), "");
  // The same textures, images and widgets (the heap is left out: the GL driver compiles the
  // new shaders with the same operator new).
  TCensus now = TakeCensus();
  now.heapBlocks = held.heapBlocks;
  now.heapBytes = held.heapBytes;
  EXPECT_EQ(CensusChanges(held, now), "");

  // And the frames after the release, drawn from the new objects only.
  ASSERT_TRUE(program.Release().Frames(2));
  const Ref<TPixmap> released = program.Pixels();
  ASSERT_TRUE(RestoreGraphicsObjects()) << GraphicsError();
  ASSERT_TRUE(program.Frame());
  EXPECT_EQ(PictureDifference(released, program.Pixels()), "");
}

TEST(GraphicsRestore, WithoutOpenGraphicsThereIsNothingToRestore) {
  EndGraphics();
  EXPECT_FALSE(RestoreGraphicsObjects());
}

}  // namespace
