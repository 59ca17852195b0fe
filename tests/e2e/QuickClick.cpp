// Quick clicks on a program built on the shell (the Clicker): each press and release that the
// window system sends back to back adds a point to the score, as a press held for a while
// does, 20 in a row and 20 more with every core busy; a double click sent at once adds two.
// The score is read off the screen in the built-in font.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "CpuLoad.h"
#include "Palette.h"
#include "Platform/FontData.h"
#include "Session.h"

namespace e2e {
namespace {

// "Clicker" at (312, 284): its score at (330, 322) in black, "Click!" at (330, 350), 120 x 30.
constexpr int kScoreX = 330, kScoreY = 322;
constexpr int kButtonX = 390, kButtonY = 365;

// How many pixels of the cells of `text` at (x, y) are not as the font draws it in black: its
// ink black, the rest of each 8 x 16 cell any other colour.
int PixelsNotShowing(const Screenshot& shot, const std::string& text, int x, int y) {
  namespace Font = Platform::FontData;
  int differ = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    for (int gy = 0; gy < Font::kGlyphHeight; ++gy)
      for (int gx = 0; gx < Font::kGlyphWidth; ++gx) {
        const bool ink = Font::kGlyphs[code][gy] & (0x80 >> gx);
        const int px = x + static_cast<int>(i) * Font::kGlyphWidth + gx;
        differ += (shot.At(px, y + gy) == kBlack) != ink;
      }
  }
  return differ;
}

class QuickClickOnAProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (TestingAnotherBuild()) GTEST_SKIP() << "the Clicker is a program of the Linux build";
    session.emplace(std::vector<std::string>{CLICKER_PROGRAM}, std::vector<EnvChange>{});
    ASSERT_TRUE(ShowsScore(0));
  }

  // Takes screenshots until one shows the score (10 s at most); a test failure otherwise.
  ::testing::AssertionResult ShowsScore(int score) {
    const std::string text = "Score: " + std::to_string(score);
    // Room for a digit more: "Score: 10" must not pass for "Score: 1".
    const std::string cells = text + " ";
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    int differ = 0;
    do {
      differ = PixelsNotShowing(session->Capture(), cells, kScoreX, kScoreY);
      if (differ == 0) return ::testing::AssertionSuccess();
      std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return ::testing::AssertionFailure()
           << "\"" << text << "\" never showed: " << differ << " pixels differ at the end";
  }

  std::optional<Session> session;
};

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
