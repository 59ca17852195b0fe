// A program's step draws over every window, in the frame it runs in, and the frame is
// otherwise the shell's own.
#include <gtest/gtest.h>

#include "Class/Interface/TInterface.h"
#include "Class/Interface/TUIKinds.h"
#include "FrameHarness.h"
#include "Game.h"
#include "Platform/Draw.h"
#include "Platform/Graphics.h"
#include "Platform/Input.h"

using namespace Platform;

namespace {

// A red cross-hair at the pointer, over everything: a game's own cursor.
void DrawCursor() {
  SetColor(255, 0, 0);
  DrawLine(MouseX() - 5, MouseY(), MouseX() + 5, MouseY());
  DrawLine(MouseX(), MouseY() - 5, MouseX(), MouseY() + 5);
  SetColor(255, 255, 255);
}

bool StartWithCursor() {
  if (!Game::OpenShell(DispatchFor<TUIKinds>, &DrawCursor)) return false;
  TInterface::Init();
  Game::CreateDemoWindows();
  return true;
}

TEST(ProgramStepDrawing, DrawsOverTheWindowsInItsOwnFrameAndLeavesTheRestAsTheShellDrawsIt) {
  Ref<TPixmap> shell;
  {
    FrameHarness plain;
    ASSERT_TRUE(plain.Start()) << GraphicsError();
    ASSERT_TRUE(plain.Pointer(300, 210).Frame());  // on BIG WINDOW!'s title bar
    shell = plain.Pixels();
  }
  {
    FrameHarness game;
    ASSERT_TRUE(game.Start(&StartWithCursor)) << GraphicsError();
    ASSERT_TRUE(game.Pointer(300, 210).Frame());
    EXPECT_TRUE(game.RegionIs(295, 210, 11, 1, {255, 0, 0}));
    EXPECT_TRUE(game.RegionIs(300, 205, 1, 11, {255, 0, 0}));
    int differ = 0;
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x)
        if (PixelOf(shell, x, y) != PixelOf(game.Pixels(), x, y)) ++differ;
    EXPECT_EQ(differ, 21) << "only the cursor's pixels";
  }
  // The shell's own program, started again after it, runs no step.
  FrameHarness again;
  ASSERT_TRUE(again.Start()) << GraphicsError();
  ASSERT_TRUE(again.Pointer(300, 210).Frame());
  int differ = 0;
  for (int y = 205; y <= 215; ++y)
    for (int x = 295; x <= 305; ++x)
      if (PixelOf(shell, x, y) != again.At(x, y)) ++differ;
  EXPECT_EQ(differ, 0);
}

}  // namespace
