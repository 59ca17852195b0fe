// The Clicker (examples/clicker) on a private X server, as the end-to-end tests see it: the
// program started, its score read off the screen in the built-in font.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Palette.h"
#include "Platform/FontData.h"
#include "Platform/Utf8.h"
#include "Session.h"

namespace e2e {

// "Clicker" at (312, 284): its score at (330, 322) in black.
constexpr int kScoreX = 330, kScoreY = 322;

// How many pixels of the cells of `text` (UTF-8, one 8 x 16 cell a character, as the font
// draws U+0000 to U+04FF) at (x, y) are not as the font draws it in black: its ink black, the
// rest of each cell any other colour. A character the built-in font has no cell for counts
// every pixel of a cell as differing: the text cannot be shown as asked.
inline int PixelsNotShowing(const Screenshot& shot, const std::string& text, int x, int y) {
  namespace Font = Platform::FontData;
  int differ = 0;
  int left = x;
  for (std::size_t pos = 0; pos < text.size(); left += Font::kGlyphWidth) {
    const char32_t code = Platform::Utf8::Next(text, pos);
    if (code >= Font::kGlyphCount || !Font::kPresent[code]) {
      differ += Font::kGlyphWidth * Font::kGlyphHeight;
      continue;
    }
    for (int gy = 0; gy < Font::kGlyphHeight; ++gy)
      for (int gx = 0; gx < Font::kGlyphWidth; ++gx) {
        const bool ink = Font::kGlyphs[code][gy] & (0x80 >> gx);
        differ += (shot.At(left + gx, y + gy) == kBlack) != ink;
      }
  }
  return differ;
}

// Starts the Clicker and waits until it shows its first score.
class ClickerOnScreen : public ::testing::Test {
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

}  // namespace e2e
