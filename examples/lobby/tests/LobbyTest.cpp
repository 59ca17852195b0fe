// The lobby: its game alone (the marker's area, stamina spent and refilled, the chat line's
// form), then the whole program through the frame harness, from the player's keys, clicks and
// typed text to the state and the picture.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>

#include "FrameHarness.h"
#include "Lobby.h"
#include "Platform/Graphics.h"
#include "Platform/Input.h"
#include "Platform/Keys.h"
#include "TLobby.h"

using namespace Platform;

namespace {

// ---- The game alone ----

constexpr int kMidX = (TLobby::AreaW - TLobby::MarkerSize) / 2;
constexpr int kMidY = (TLobby::AreaH - TLobby::MarkerSize) / 2;
constexpr int kRight = TLobby::AreaW - TLobby::MarkerSize;
constexpr int kBottom = TLobby::AreaH - TLobby::MarkerSize;

TEST(LobbyRules, TheMarkerMovesFromTheMiddleAndStopsAtEachEdgeWhole) {
  const struct {
    int dx, dy, x, y;
  } cases[] = {
      {5, -7, kMidX + 5, kMidY - 7},
      {-1000, 0, 0, kMidY},
      {1000, 0, kRight, kMidY},
      {0, -1000, kMidX, 0},
      {0, 1000, kMidX, kBottom},
      {-1000, 1000, 0, kBottom},
      {INT_MIN / 2, INT_MAX / 2, 0, kBottom},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "by " << c.dx << ", " << c.dy);
    TLobby game;
    EXPECT_EQ(game.MarkerX(), kMidX);
    EXPECT_EQ(game.MarkerY(), kMidY);
    game.Move(c.dx, c.dy);
    EXPECT_EQ(game.MarkerX(), c.x);
    EXPECT_EQ(game.MarkerY(), c.y);
  }
}

TEST(LobbyRules, AJumpSpendsStaminaAndOneWithTooLittleLeftIsRefusedWhole) {
  TLobby game;
  EXPECT_EQ(game.StaminaText(), "Stamina 100/100");
  for (const int left : {70, 40, 10}) {
    EXPECT_TRUE(game.Jump());
    EXPECT_EQ(game.Stamina(), left);
  }
  EXPECT_FALSE(game.Jump()) << "10 left, 30 asked";
  EXPECT_EQ(game.Stamina(), 10) << "a refused jump spends nothing";
  EXPECT_EQ(game.Jumps(), 3);
  EXPECT_EQ(game.StaminaText(), "Stamina 10/100");
  game.Advance(2000);  // back to 30: exactly enough
  EXPECT_TRUE(game.Jump());
  EXPECT_EQ(game.Stamina(), 0);
  EXPECT_EQ(game.StaminaText(), "Stamina 0/100");
}

TEST(LobbyRules, TimeRefillsStaminaCarryingFractionsAndNeverPastFull) {
  TLobby game;
  game.Jump();
  game.Jump();  // 40
  const struct {
    unsigned ms;
    int stamina;
    const char* why;
  } steps[] = {
      {1000, 50, "ten a second"},
      {150, 51, "a point and a half: the half is kept"},
      {50, 52, "the kept half and this half make a point"},
      {99, 52, "less than a point"},
      {1, 53, "with the 99 before, a point"},
      {4600, 99, ""},
      {UINT_MAX, 100, "however long: full, no overflow"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.why);
    game.Advance(step.ms);
    EXPECT_EQ(game.Stamina(), step.stamina);
  }
  // Resting at full banks nothing, not even half a point: after a jump the refill starts
  // from nothing.
  game.Advance(60050);
  ASSERT_TRUE(game.Jump());
  game.Advance(50);
  EXPECT_EQ(game.Stamina(), 70);
  game.Advance(50);
  EXPECT_EQ(game.Stamina(), 71);
}

TEST(LobbyRules, AChatLineIsNameColonTextAndBlankTextSaysNothing) {
  const struct {
    std::string_view name, text, line;
  } cases[] = {
      {"Ada", "hello all", "Ada: hello all"},
      {"", "hi", "Player: hi"},
      {"  ", "hi", "Player: hi"},
      {"Zoë", "héllo 世界", "Zoë: héllo 世界"},
      {"Ada", "  two  spaces  ", "Ada:   two  spaces  "},
      {"Ada", "", ""},
      {"Ada", " \t ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.name << "\" says \"" << c.text << '"');
    EXPECT_EQ(TLobby::ChatLine(c.name, c.text), c.line);
  }
}

// ---- The program ----

// "Lobby" is at (40, 40), its client area at (46, 66). The marker's area is drawn over
// everything at (560, 66). Fields draw black text and black dots on white.
const Rgb kBlack{0, 0, 0};
const Rgb kWhite{255, 255, 255};
const Rgb kMarker{Lobby::MarkerColor.R, Lobby::MarkerColor.G, Lobby::MarkerColor.B};

class LobbyProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.Start(&Lobby::Startup)) << GraphicsError();
    ASSERT_TRUE(program.Frame());  // the widgets take their places
  }
  static const TLobby& State() { return Lobby::State; }
  static bool HasFocus(const Ref<TUIEditField>& field) {
    return TUIEditField::Focused.get() == field.get();
  }
  // A click on the field gives it the focus; it takes text from the next frame.
  void FocusOn(const Ref<TUIEditField>& field) {
    ASSERT_TRUE(program.Click(field.get()));
    ASSERT_TRUE(HasFocus(field));
  }
  // A click on the window's own body, beside the name field: no field has the focus then.
  void ClickAway() {
    const TUIEditField& name = *Lobby::NameField;
    ASSERT_TRUE(program.Click(name.X + name.W + 60, name.Y + name.H / 2));
    ASSERT_EQ(TUIEditField::Focused, nullptr);
  }
  // Whether the last frame shows the marker where the game has it, whole.
  ::testing::AssertionResult ShowsMarker() const {
    return program.RegionIs(Lobby::AreaX + State().MarkerX(), Lobby::AreaY + State().MarkerY(),
                            TLobby::MarkerSize, TLobby::MarkerSize, kMarker);
  }
  // Whether the last frame shows the gauge's text, centred over it, in white.
  ::testing::AssertionResult ShowsStamina(const std::string& text) const {
    const TUIGauge& gauge = *Lobby::StaminaGauge;
    const int width = 8 * static_cast<int>(text.size());
    return program.ShowsText(text, gauge.X + (gauge.W - width) / 2, gauge.Y + (gauge.H - 16) / 2,
                             kWhite);
  }
  ::testing::AssertionResult ShowsStatus(std::string_view text) const {
    const TUITextLine& status = *Lobby::Status;
    return program.ShowsText(text, status.X, status.Y + (status.H - 16) / 2, kBlack);
  }

  FrameHarness program;
};

TEST_F(LobbyProgram, StartsWithTheMarkerInTheMiddleFullStaminaAndNoFieldFocused) {
  EXPECT_EQ(TUIEditField::Focused, nullptr);
  EXPECT_FALSE(TextInputOn()) << "no field asks for text";
  EXPECT_EQ(Lobby::StaminaGauge->Value(), 100);
  EXPECT_TRUE(ShowsStamina("Stamina 100/100"));
  EXPECT_TRUE(ShowsMarker());
  EXPECT_TRUE(ShowsStatus("Arrows move, J jumps, Escape leaves"));
  EXPECT_EQ(Lobby::ChatLog->LineCount(), 0);
  EXPECT_TRUE(Lobby::ChatLog->Following());
}

TEST_F(LobbyProgram, ArrowsMoveTheMarkerAStepEachFrameHeldAndTheAreaStopsIt) {
  const struct {
    const char* what;
    int key, frames, dx, dy;
  } moves[] = {
      {"Right held 5 frames", KEY_RIGHT, 5, 5 * Lobby::MarkerStep, 0},
      {"Up held 3 frames", KEY_UP, 3, 0, -3 * Lobby::MarkerStep},
      {"Left held 2 frames", KEY_LEFT, 2, -2 * Lobby::MarkerStep, 0},
      {"Down held 1 frame", KEY_DOWN, 1, 0, Lobby::MarkerStep},
  };
  for (const auto& move : moves) {
    SCOPED_TRACE(move.what);
    const int x = State().MarkerX(), y = State().MarkerY();
    program.KeyDown(move.key);
    ASSERT_TRUE(program.Frames(move.frames));
    program.KeyUp(move.key);
    ASSERT_TRUE(program.Frame());  // let go: this frame no longer moves
    EXPECT_EQ(State().MarkerX(), x + move.dx);
    EXPECT_EQ(State().MarkerY(), y + move.dy);
    EXPECT_TRUE(ShowsMarker());
  }
  // A tap within one frame is one step.
  const int x = State().MarkerX();
  ASSERT_TRUE(program.KeyTap(KEY_RIGHT).Frame());
  EXPECT_EQ(State().MarkerX(), x + Lobby::MarkerStep);
  // Held far longer than the area: it stops whole inside the frame drawn around it.
  program.KeyDown(KEY_LEFT).KeyDown(KEY_UP);
  ASSERT_TRUE(program.Frames(TLobby::AreaW / Lobby::MarkerStep));
  EXPECT_EQ(State().MarkerX(), 0);
  EXPECT_EQ(State().MarkerY(), 0);
  EXPECT_TRUE(ShowsMarker());
  const Rgb frame{Lobby::AreaFrameColor.R, Lobby::AreaFrameColor.G, Lobby::AreaFrameColor.B};
  EXPECT_TRUE(
      program.RegionIs(Lobby::AreaX - 1, Lobby::AreaY - 1, TLobby::MarkerSize + 1, 1, frame));
  EXPECT_TRUE(program.RegionIs(Lobby::AreaX - 1, Lobby::AreaY, 1, TLobby::MarkerSize, frame));
}

TEST_F(LobbyProgram, AChatLineEnteredGoesToTheLogUnderTheNameTypedAndTheLineEmpties) {
  FocusOn(Lobby::NameField);
  ASSERT_TRUE(program.Type("Ada").Frame());
  EXPECT_EQ(Lobby::NameField->Text(), "Ada");
  EXPECT_TRUE(ShowsStatus("Typing: click outside the fields to play"));

  FocusOn(Lobby::ChatField);
  ASSERT_TRUE(program.Type("hello all").Frame());
  EXPECT_EQ(Lobby::ChatLog->LineCount(), 0) << "typed, not yet entered";
  program.KeyTap(KEY_ENTER);
  ASSERT_TRUE(program.Frame());
  ASSERT_EQ(Lobby::ChatLog->LineCount(), 1);
  EXPECT_EQ(Lobby::ChatLog->Line(0), "Ada: hello all");
  EXPECT_EQ(Lobby::ChatField->Text(), "") << "emptied for the next line";
  EXPECT_TRUE(HasFocus(Lobby::ChatField)) << "and still typed into";

  // Text and Enter within one frame: the text first, then the Enter that sends it.
  program.Type("second");
  program.KeyTap(KEY_ENTER);
  ASSERT_TRUE(program.Frame());
  ASSERT_EQ(Lobby::ChatLog->LineCount(), 2);
  EXPECT_EQ(Lobby::ChatLog->Line(1), "Ada: second");

  // A blank line says nothing and is left as typed.
  ASSERT_TRUE(program.Type("   ").Frame());
  program.KeyTap(KEY_ENTER);
  ASSERT_TRUE(program.Frame());
  EXPECT_EQ(Lobby::ChatLog->LineCount(), 2);
  EXPECT_EQ(Lobby::ChatField->Text(), "   ");

  ASSERT_TRUE(program.Frame());
  const TUITextBox& log = *Lobby::ChatLog;
  EXPECT_TRUE(program.ShowsText("Ada: hello all", log.X, log.Y, kBlack));
  EXPECT_TRUE(program.ShowsText("Ada: second", log.X, log.Y + TUITextBox::RowHeight, kBlack));
}

TEST_F(LobbyProgram, TheLogFollowsTheNewestLineAndANamelessPlayerIsPlayer) {
  FocusOn(Lobby::ChatField);
  const int rows = Lobby::ChatLog->H / TUITextBox::RowHeight;
  for (int n = 1; n <= rows + 3; ++n) {
    program.Type("line " + std::to_string(n));
    program.KeyTap(KEY_ENTER);
    ASSERT_TRUE(program.Frame());
  }
  ASSERT_EQ(Lobby::ChatLog->LineCount(), rows + 3);
  EXPECT_EQ(Lobby::ChatLog->Line(rows + 2), "Player: line " + std::to_string(rows + 3));
  ASSERT_TRUE(program.Frame());
  const TUITextBox& log = *Lobby::ChatLog;
  const int bottomRow = log.Y + log.H - TUITextBox::RowHeight;
  EXPECT_TRUE(
      program.ShowsText("Player: line " + std::to_string(rows + 3), log.X, bottomRow, kBlack))
      << "the newest line on the last row";
  EXPECT_TRUE(program.ShowsText("Player: line 4", log.X, log.Y, kBlack))
      << "the three oldest scrolled out of view";
}

TEST_F(LobbyProgram, TheNameKeepsSixteenCharactersAndThePasswordShowsOnlyDots) {
  FocusOn(Lobby::NameField);
  ASSERT_TRUE(program.Type("Abcdefghijklmnopqrstu").Frame());  // 21
  EXPECT_EQ(Lobby::NameField->Text(), "Abcdefghijklmnop");

  // Tab moves on to the password field, which takes the text typed after it.
  program.KeyTap(KEY_TAB);
  ASSERT_TRUE(program.Frame());
  ASSERT_TRUE(HasFocus(Lobby::PasswordField));
  ASSERT_TRUE(program.Type("secret").Frame());
  EXPECT_EQ(Lobby::PasswordField->Text(), "secret");
  ClickAway();  // no caret drawn over the text
  ASSERT_TRUE(program.Frame());

  const TUIEditField& name = *Lobby::NameField;
  EXPECT_TRUE(program.ShowsText("Abcdefghijklmnop", name.TextLeft(), name.TextTop(), kBlack));
  const TUIEditField& password = *Lobby::PasswordField;
  const int left = password.TextLeft(), top = password.TextTop();
  EXPECT_FALSE(program.ShowsText("secret", left, top, kBlack)) << "the letters are never shown";
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(program.RegionIs(left + 8 * n + 2, top + 6, 4, 4, kBlack)) << "a dot";
    EXPECT_TRUE(program.RegionIs(left + 8 * n, top, 8, 6, kWhite)) << "nothing above it";
  }
  EXPECT_TRUE(program.RegionIs(left + 8 * 6, top, 8, 16, kWhite)) << "six dots, no seventh";
}

TEST_F(LobbyProgram, JClicksJumpAsTheButtonDoesButAFocusedFieldTakesItAndTheArrows) {
  // Full stamina, so that only the focus can keep J from jumping.
  FocusOn(Lobby::NameField);
  const int x = State().MarkerX();
  program.Type("j").KeyTap(KEY_J).KeyDown(KEY_LEFT);
  ASSERT_TRUE(program.Frames(3));
  program.KeyUp(KEY_LEFT);
  ASSERT_TRUE(program.Frame());
  EXPECT_EQ(State().Jumps(), 0) << "J typed into the name, not a jump";
  EXPECT_EQ(State().Stamina(), TLobby::MaxStamina);
  EXPECT_EQ(Lobby::NameField->Text(), "j");
  EXPECT_EQ(State().MarkerX(), x) << "Left moved the caret, not the marker";
  EXPECT_EQ(Lobby::NameField->Edit.Caret(), 0u);

  ClickAway();
  ASSERT_TRUE(program.KeyTap(KEY_LEFT).Frame());
  EXPECT_EQ(State().MarkerX(), x - Lobby::MarkerStep) << "the keys are the game's again";
  ASSERT_TRUE(program.KeyTap(KEY_J).Frame());
  EXPECT_EQ(State().Jumps(), 1);
  EXPECT_EQ(State().Stamina(), 70) << "spent in the frame of the press";
  ASSERT_TRUE(program.Click(Lobby::JumpButton.get()));
  EXPECT_EQ(State().Jumps(), 2);
  ASSERT_TRUE(program.KeyDown(KEY_J).KeyRepeat(KEY_J, 4).Frame());
  ASSERT_TRUE(program.KeyUp(KEY_J).Frame());
  EXPECT_EQ(State().Jumps(), 3) << "held with repeats: one jump";

  // Three jumps spent 90 and the clock gave back less than 20: J is refused, and the status
  // line says why.
  ASSERT_LT(State().Stamina(), TLobby::JumpCost);
  ASSERT_TRUE(program.KeyTap(KEY_J).Frame());
  EXPECT_EQ(State().Jumps(), 3);
  ASSERT_TRUE(program.Frame());
  EXPECT_TRUE(ShowsStatus("Too tired to jump: wait for stamina"));
}

TEST_F(LobbyProgram, TheGaugeShowsTheStaminaAsItRefillsAndStopsFull) {
  for (int n = 0; n < 3; ++n) ASSERT_TRUE(program.KeyTap(KEY_J).Frame());
  ASSERT_EQ(State().Jumps(), 3);
  ASSERT_LT(State().Stamina(), TLobby::JumpCost);
  ASSERT_TRUE(program.Frame());
  EXPECT_EQ(Lobby::StaminaGauge->Value(), State().Stamina());
  EXPECT_TRUE(ShowsStamina(State().StaminaText()));

  // The harness's clock runs on with each frame; long enough, the gauge is full and stays so.
  program.KeepPixels(false);
  int frames = 0;
  while (State().Stamina() < TLobby::MaxStamina && frames < 10000) {
    ASSERT_TRUE(program.Frame());
    ++frames;
    ASSERT_EQ(Lobby::StaminaGauge->Value(), State().Stamina()) << "after " << frames;
  }
  ASSERT_EQ(State().Stamina(), TLobby::MaxStamina);
  ASSERT_TRUE(program.Frames(20));
  program.KeepPixels(true);
  ASSERT_TRUE(program.Frame());
  EXPECT_EQ(Lobby::StaminaGauge->Value(), TLobby::MaxStamina);
  EXPECT_EQ(Lobby::StaminaGauge->FillWidth(), Lobby::StaminaGauge->W - 2);
  EXPECT_TRUE(ShowsStamina("Stamina 100/100"));
}

TEST_F(LobbyProgram, EscapeEndsTheLobbyEvenFromAField) {
  FocusOn(Lobby::ChatField);
  program.KeyDown(KEY_ESCAPE);
  EXPECT_FALSE(program.Frame());
}

TEST_F(LobbyProgram, EscapeWhileTheInputMethodComposesIsItsOwn) {
  FocusOn(Lobby::ChatField);
  program.Compose("にほ", 2);
  ASSERT_TRUE(program.Frame());
  program.KeyDown(KEY_ESCAPE);
  ASSERT_TRUE(program.Frame()) << "the composition takes Escape";
  program.Compose("", 0);  // the input method dropped it
  program.KeyUp(KEY_ESCAPE);
  ASSERT_TRUE(program.Frame());
  EXPECT_EQ(Lobby::ChatField->Text(), "");
  program.KeyDown(KEY_ESCAPE);
  EXPECT_FALSE(program.Frame()) << "nothing composing: Escape ends it";
}

}  // namespace
