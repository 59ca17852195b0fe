// Quick clicks on a program built on the shell (the Clicker): each press and release that the
// window system sends back to back adds a point to the score, as a press held for a while
// does, 20 in a row and 20 more with every core busy; a double click sent at once adds two.
// The score is read off the screen in the built-in font.
#include <gtest/gtest.h>

#include <optional>

#include "ClickerOnScreen.h"
#include "CpuLoad.h"

namespace e2e {
namespace {

// "Click!" at (330, 350), 120 x 30.
constexpr int kButtonX = 390, kButtonY = 365;

using QuickClickOnAProgram = ClickerOnScreen;

TEST_F(QuickClickOnAProgram, EachQuickClickOnClickAddsAPointAsAHeldClickDoes) {
  session->MoveTo(kButtonX, kButtonY);
  // A click held until the button shows its pressed look: the point it makes.
  session->Press();
  ASSERT_TRUE(session->WaitUntil(
      {{"pressed face", 334, 352, Shade(kButtonPressed, 2, 30, true), kShaded}}));
  session->Release();
  ASSERT_TRUE(ShowsScore(1));

  int score = 1;
  for (bool loaded : {false, true}) {
    std::optional<CpuLoad> load;
    if (loaded) load.emplace();
    for (int i = 0; i < 20; ++i) {
      const bool backToBack = i % 2 == 1;
      SCOPED_TRACE(testing::Message() << "click " << i + 1 << (loaded ? ", loaded" : "")
                                      << (backToBack ? ", back to back" : ", xdotool click"));
      if (backToBack)
        session->QuickClicks();
      else
        session->Click();
      ASSERT_TRUE(ShowsScore(++score));
    }
  }
  // A double click sent at once: two clicks, so two points.
  session->QuickClicks(2);
  EXPECT_TRUE(ShowsScore(score + 2));
}

}  // namespace
}  // namespace e2e
