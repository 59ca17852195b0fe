// Keys from the window system reach a program built on the shell (the Clicker): Space, a
// character key, adds a point; Up, a key past the character codes, raises the auto-clicker's
// rate to 10 %, which its bar shows. xdotool presses and lets go at once, so that each press
// may well come and go within one frame.
#include <gtest/gtest.h>

#include "ClickerOnScreen.h"

namespace e2e {
namespace {

// The rate bar at (330, 394), 200 x 20: at 10 % its fill covers the first 19 pixels inside
// its frame; a pixel there, in the fill's top rows, is the fill's full tint.
constexpr int kFillX = 335, kFillY = 397;

using KeysOnAProgram = ClickerOnScreen;

TEST_F(KeysOnAProgram, SpaceAddsAPointAndUpRaisesTheRate) {
  session->Key("space");
  ASSERT_TRUE(ShowsScore(1));
  session->Key("Up");
  EXPECT_TRUE(
      session->WaitUntil({{"the bar's fill at 10 %", kFillX, kFillY, kFieldFace, kShaded}}));
}

}  // namespace
}  // namespace e2e
