// Typing through the window system reaches a program's fields (the Lobby, examples/lobby):
// xdotool clicks the name field and types a name, clicks the chat line, types and presses
// Enter, and the chat log shows "Name: text". The same keys reach the field and not the game.
// On a keyboard with dead keys (US international), a dead key and the key after it type the
// one character the window system composes of them. The Linux build's Lobby, or another
// build's through VARNEL_E2E_LOBBY_PROGRAM (scripts/windows: lobby.exe under Wine;
// scripts/arm64: the arm64 lobby under qemu).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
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
constexpr int kNameTop = 74, kSayTop = 350, kFieldBorderX = 156;  // on the fields' top edges
constexpr Rgb kFocusedBorder{60, 90, 160};

// Within the levels another driver's rounding may add (the arm64 build's llvmpipe).
bool Near(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) <= 4 && std::abs(a.g - b.g) <= 4 && std::abs(a.b - b.b) <= 4;
}
constexpr int kLogX = 56, kLogY = 134;
constexpr int kLabelX = 56, kLabelY = 77;

class LobbyTyping : public ::testing::Test {
 protected:
  // Starts the Lobby on a server with these options and waits until it shows its fields.
  void Start(const SessionOptions& options = {}, const std::vector<EnvChange>& env = {}) {
    const std::string lobby = ExampleUnderTest(LOBBY_PROGRAM, "VARNEL_E2E_LOBBY_PROGRAM");
    if (lobby.empty()) GTEST_SKIP() << "no command runs this build's Lobby";
    session.reset();  // one server at a time
    session.emplace(std::vector<std::string>{lobby}, env, options);
    ASSERT_TRUE(Shows("Name", kLabelX, kLabelY));
  }

  // Clicks the field at (x, y) and waits until it shows the focus (its top edge at `top` in
  // the focused colour): only then is text input on, and a slow program (under emulation)
  // would otherwise take the first keys while no field had the focus yet.
  ::testing::AssertionResult Focus(int x, int y, int top) {
    session->MoveTo(x, y);
    session->Click();
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    Rgb seen{};
    do {
      seen = session->Capture().At(kFieldBorderX, top);
      if (Near(seen, kFocusedBorder)) return ::testing::AssertionSuccess();
      std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return ::testing::AssertionFailure() << "the field at (" << x << ", " << y
                                         << ") never showed the focus: its edge is "
                                         << ToString(seen);
  }

  // Presses and releases each key in turn (xdotool's key names).
  void Keys(const std::vector<std::string>& names) {
    for (const std::string& name : names) session->Key(name);
  }

  // Types a name and a chat line with dead keys and Enter; whether the log shows them.
  ::testing::AssertionResult TypesWithDeadKeys();

  // Takes screenshots until one shows the text in black at (x, y), with one more cell that
  // is not ink, so that a longer text does not pass (30 s at most).
  ::testing::AssertionResult Shows(const std::string& text, int x, int y) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    int differ = 0;
    Screenshot shot;
    do {
      shot = session->Capture();
      differ = PixelsNotShowing(shot, text + " ", x, y);
      if (differ == 0) return ::testing::AssertionSuccess();
      std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < deadline);
    const std::string saved = "LobbyTyping-not-showing.ppm";  // in the checks' folder
    shot.Save(saved);
    return ::testing::AssertionFailure() << "\"" << text << "\" never showed: " << differ
                                         << " pixels differ at the end (the screen: " << saved
                                         << ")";
  }

  std::optional<Session> session;
};

TEST_F(LobbyTyping, ANameAndAChatLineTypedThroughTheWindowSystemReachTheLog) {
  Start();
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_TRUE(Focus(kNameX, kNameY, kNameTop));
  session->Type("Ada");
  ASSERT_TRUE(Focus(kSayX, kSayY, kSayTop));
  session->Type("hello all");
  session->Key("Return");
  EXPECT_TRUE(Shows("Ada: hello all", kLogX, kLogY));
}

// The keys as the layout has them: on US international the apostrophe key is dead_acute,
// Shift with it dead_diaeresis and Shift with the grave key dead_tilde. The characters come
// from the X locale's Compose table: a dead key and a letter its accented letter (ũ beyond
// Latin-1), a dead key and Space the mark as typed on a plain keyboard, the same dead key twice
// the accent alone.
constexpr SessionOptions kInternational{.keyboardLayout = "us", .keyboardVariant = "intl"};

::testing::AssertionResult LobbyTyping::TypesWithDeadKeys() {
  if (auto focused = Focus(kNameX, kNameY, kNameTop); !focused) return focused;
  session->Type("Ren");
  Keys({"dead_acute", "e", "dead_tilde", "u"});
  if (auto focused = Focus(kSayX, kSayY, kSayTop); !focused) return focused;
  Keys({"dead_diaeresis", "u"});
  session->Type("ber ");
  Keys({"dead_acute", "space", "dead_diaeresis", "space", "dead_acute", "dead_acute"});
  session->Key("Return");
  return Shows("Ren\u00e9\u0169: \u00fcber '\"\u00b4", kLogX, kLogY);
}

TEST_F(LobbyTyping, DeadKeysAndTheKeyAfterThemTypeTheCharacterTheyCompose) {
  Start(kInternational);
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_TRUE(TypesWithDeadKeys());
}

// Where the environment names no locale or the C locale, the X input method would take the C
// locale's Compose table, which has Latin-1 alone: ũ would not come. The program asks for
// C.UTF-8 in its place. (The Linux program's environment; Wine has a locale of its own.)
TEST_F(LobbyTyping, DeadKeysComposeBeyondLatin1WhenTheEnvironmentNamesNoLocale) {
  if (TestingAnotherBuild()) GTEST_SKIP() << "the environment of the Linux program";
  const std::vector<std::vector<EnvChange>> environments = {
      {{"LC_ALL", std::nullopt}, {"LC_CTYPE", std::nullopt}, {"LANG", std::nullopt}},
      {{"LC_ALL", "C"}, {"LANG", "C.UTF-8"}},
      {{"LC_ALL", std::nullopt}, {"LC_CTYPE", "POSIX"}, {"LANG", "C.UTF-8"}},
      {{"LC_ALL", std::nullopt}, {"LC_CTYPE", std::nullopt}, {"LANG", "C"}},
  };
  for (const std::vector<EnvChange>& env : environments) {
    ::testing::Message named;
    for (const EnvChange& change : env)
      named << change.name << "=" << change.value.value_or("(unset)") << " ";
    SCOPED_TRACE(named);
    Start(kInternational, env);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(TypesWithDeadKeys());
    session.reset();
  }
}

}  // namespace
}  // namespace e2e
