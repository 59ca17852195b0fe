// Typing through the window system reaches a program's fields (the Lobby, examples/lobby):
// xdotool clicks the name field and types a name, clicks the chat line, types and presses
// Enter, and the chat log shows "Name: text". The same keys reach the field and not the game.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ClickerOnScreen.h"  // PixelsNotShowing: text read off the screen in the font
#include "Session.h"

namespace e2e {
namespace {

// "Lobby" at (40, 40), its panel's corner at (46, 66): the name field at (146, 74), the chat
// line at (146, 350), the chat log's first row at (56, 134), the "Name" label's text at
// (56, 77).
constexpr int kNameX = 160, kNameY = 84;
constexpr int kSayX = 160, kSayY = 360;
constexpr int kLogX = 56, kLogY = 134;
constexpr int kLabelX = 56, kLabelY = 77;

class LobbyTyping : public ::testing::Test {
 protected:
  void SetUp() override {
    if (TestingAnotherBuild()) GTEST_SKIP() << "the Lobby is a program of the Linux build";
    session.emplace(std::vector<std::string>{LOBBY_PROGRAM}, std::vector<EnvChange>{});
    ASSERT_TRUE(Shows("Name", kLabelX, kLabelY));
  }

  // Takes screenshots until one shows the text in black at (x, y), with one more cell that
  // is not ink, so that a longer text does not pass (30 s at most).
  ::testing::AssertionResult Shows(const std::string& text, int x, int y) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    int differ = 0;
    do {
      differ = PixelsNotShowing(session->Capture(), text + " ", x, y);
      if (differ == 0) return ::testing::AssertionSuccess();
      std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return ::testing::AssertionFailure()
           << "\"" << text << "\" never showed: " << differ << " pixels differ at the end";
  }

  std::optional<Session> session;
};

TEST_F(LobbyTyping, ANameAndAChatLineTypedThroughTheWindowSystemReachTheLog) {
  session->MoveTo(kNameX, kNameY);
  session->Click();
  session->Type("Ada");
  session->MoveTo(kSayX, kSayY);
  session->Click();
  session->Type("hello all");
  session->Key("Return");
  EXPECT_TRUE(Shows("Ada: hello all", kLogX, kLogY));
}

}  // namespace
}  // namespace e2e
