// The Clicker game through the frame harness, from the player's clicks to the game's state and
// the picture: points from clicks and from the clock, and the dialog that asks before a reset.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Class/Interface/UINotices.h"
#include "Class/TApp.h"
#include "Clicker.h"
#include "FrameHarness.h"
#include "Platform/Graphics.h"
#include "Platform/Image.h"
#include "Platform/Keys.h"
#include "Pixels.h"

using namespace Platform;

namespace {

// "Clicker" is at (312, 284), its client area at (318, 310): the score at (330, 322), "Click!"
// at (330, 350), 120 x 30, the rate bar at (330, 394), 200 x 20, "Reset" at (594, 446), the
// coin at (618, 330), 64 x 64. The
// dialog "Reset the score?" opens at (362, 334), 300 x 100, "Yes" and "No" at (408, 390) and
// (536, 390), 80 x 24.
const Rgb kBlack{0, 0, 0};
constexpr int kCoinX = 618, kCoinY = 330, kCoinSide = 64;

class ClickerGame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.Start(&Clicker::Startup)) << GraphicsError();
    ASSERT_TRUE(program.Frame());  // the widgets take their places
  }
  static const Clicker::TState& State() { return Clicker::State; }
  static int WindowCount() { return static_cast<int>(TUIWindow::WindowList->Count()); }
  // Whether the last frame shows the score as `text`.
  ::testing::AssertionResult ShowsScore(const char* text) const {
    return program.ShowsText(text, 330, 322, kBlack);
  }
  // Reset, and the frame at whose start the dialog opens.
  void AskToReset() {
    ASSERT_TRUE(program.Click(Clicker::ResetButton.get()));
    ASSERT_TRUE(program.Frame());
    ASSERT_NE(Clicker::Dialog, nullptr);
  }

  FrameHarness program;
};

TEST_F(ClickerGame, StartsAtNoPointsWithTheAutoClickerOff) {
  EXPECT_EQ(State().Score, 0);
  EXPECT_EQ(State().Rate, 0);
  EXPECT_EQ(Clicker::RateBar->Progress, 0);
  EXPECT_TRUE(ShowsScore("Score: 0"));
  ASSERT_TRUE(program.Frames(30));
  EXPECT_EQ(State().Score, 0) << "no rate, no points, however long";
}

TEST_F(ClickerGame, EachClickOnClickAddsAPointShownFromTheNextFrame) {
  for (int points = 1; points <= 3; ++points) {
    ASSERT_TRUE(program.Click(Clicker::ClickButton.get()));
    ASSERT_NE(UINotices::From(Clicker::ClickButton), nullptr);
    EXPECT_EQ(State().Score, points);
  }
  ASSERT_TRUE(program.Frame());
  EXPECT_TRUE(ShowsScore("Score: 3"));
}

TEST_F(ClickerGame, QuickClicksOnClickEachAddAPointAndADoubleClickTwo) {
  const UIRect button = Clicker::ClickButton->HitArea();
  const int x = button.X + button.W / 2, y = button.Y + button.H / 2;
  // Press and release within one frame, as a remote desktop or a slow frame delivers them.
  for (int points = 1; points <= 5; ++points) {
    ASSERT_TRUE(program.QuickClick(x, y));
    EXPECT_NE(UINotices::From(Clicker::ClickButton), nullptr) << "told in the release frame";
    EXPECT_EQ(State().Score, points);
  }
  ASSERT_TRUE(program.Frame());
  EXPECT_TRUE(ShowsScore("Score: 5"));
  // A double click within one frame is two clicks, played out one after the other.
  program.PressAndRelease().PressAndRelease();
  ASSERT_TRUE(program.Frames(3));
  EXPECT_EQ(State().Score, 6);
  ASSERT_TRUE(program.Frames(3));
  EXPECT_EQ(State().Score, 7);
}

TEST_F(ClickerGame, OnlyAPressHeldAndLetGoOnClickIsAClick) {
  const UIRect button = Clicker::ClickButton->HitArea();
  const int onX = button.X + 10, onY = button.Y + 10;
  // Pressed on it, let go outside it: nothing, though it held the pointer.
  ASSERT_TRUE(program.PressAt(onX, onY));
  ASSERT_TRUE(program.Pointer(onX, onY + 200).Frame());
  ASSERT_TRUE(program.Release().Frame());
  EXPECT_EQ(UINotices::From(Clicker::ClickButton), nullptr);
  // Hovering frames, in which the button gets the release without holding the pointer.
  ASSERT_TRUE(program.Pointer(onX, onY).Frames(5));
  EXPECT_EQ(State().Score, 0);
  // Pressed beside it on the panel, whose hit does not hold the pointer, and slid onto it:
  // the slide hits the button, which holds the pointer from there, so it is a click.
  ASSERT_TRUE(program.PressAt(onX + 200, onY));
  ASSERT_TRUE(program.Pointer(onX, onY).Frame());
  ASSERT_TRUE(program.Release().Frame());
  EXPECT_NE(UINotices::From(Clicker::ClickButton), nullptr);
  EXPECT_EQ(State().Score, 1);
}

TEST_F(ClickerGame, TheBarSetsTheRateAndTheClockTurnsItIntoPoints) {
  const TUIProgBar& bar = *Clicker::RateBar;
  ASSERT_TRUE(program.PressAt(bar.X + bar.W - 2, bar.Y + 10));  // the last column: 100 %
  const UINotice* set = UINotices::From(&bar);
  ASSERT_NE(set, nullptr) << "told in the frame of the hit";
  EXPECT_EQ(set->Value, 100);
  EXPECT_EQ(State().Rate, 100);
  ASSERT_TRUE(program.Release().Frame());
  EXPECT_EQ(UINotices::From(&bar), nullptr) << "and only in that frame";

  const int startTime = TApp::Time(), startScore = State().Score;
  const long long startWork = State().Work;
  ASSERT_TRUE(program.Frames(40));
  const long long elapsed = TApp::Time() - startTime;
  ASSERT_GT(elapsed, 100) << "the harness's clock moved";
  EXPECT_EQ(State().Score, startScore + (startWork + elapsed * 100) / 10000);
  ASSERT_TRUE(program.Frame());
  EXPECT_TRUE(ShowsScore(("Score: " + std::to_string(State().Score)).c_str()));

  ASSERT_TRUE(program.Click(bar.X + 2, bar.Y + 10));  // the first column: 0 %
  EXPECT_EQ(State().Rate, 0);
  const int stopped = State().Score;
  ASSERT_TRUE(program.Frames(40));
  EXPECT_EQ(State().Score, stopped);
}

TEST_F(ClickerGame, ResetAsksInADialogThatOpensWholeInTheNextFrame) {
  ASSERT_TRUE(program.Click(Clicker::ClickButton.get()));
  ASSERT_TRUE(program.Click(Clicker::ResetButton.get()));
  EXPECT_EQ(Clicker::Dialog, nullptr) << "asked in the step, it opens at the next frame's start";
  EXPECT_EQ(WindowCount(), 1);

  ASSERT_TRUE(program.Frame());
  ASSERT_NE(Clicker::Dialog, nullptr);
  EXPECT_EQ(WindowCount(), 2);
  EXPECT_EQ((*TUIWindow::WindowList)[1].get(), Clicker::Dialog.get()) << "in front";
  // Its look was rendered at the frame's start, and the rest of the frame is whole: the game's
  // window under it, and everything the frame drew.
  const TUIWindow& dialog = *Clicker::Dialog;
  const TUIButton &yes = *Clicker::YesButton, &no = *Clicker::NoButton;
  EXPECT_TRUE(program.ShowsUnder(dialog.Img, dialog.X, dialog.Y,
                                 {{yes.Img[0], 408, 390}, {no.Img[0], 536, 390}}));
  EXPECT_TRUE(program.Shows(yes.Img[0], 408, 390));
  EXPECT_TRUE(program.Shows(no.Img[0], 536, 390));
  EXPECT_TRUE(
      program.ShowsUnder(Clicker::Window->Img, 312, 284,
                         {{dialog.Img, dialog.X, dialog.Y},
                          {nullptr, 330, 322, 8 * 8, 16},
                          {Clicker::Coin->Image, kCoinX, kCoinY},
                          {Clicker::ClickButton->Img[Clicker::ClickButton->State], 330, 350},
                          {Clicker::RateBar->Img[0], 330, 394},
                          {Clicker::ResetButton->Img[0], 594, 446}}));
  // The score is drawn in the game's window, so the dialog in front covers its last rows.
  EXPECT_FALSE(ShowsScore("Score: 1"));
}

TEST_F(ClickerGame, NoKeepsTheScoreYesClearsItAndEitherClosesAndFreesTheDialog) {
  ASSERT_TRUE(program.Click(Clicker::ClickButton.get()));
  ASSERT_TRUE(program.Click(Clicker::ClickButton.get()));
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    AskToReset();
    ASSERT_TRUE(program.Frame());  // the dialog's buttons take their places
    std::weak_ptr<TUIWindow> dialog = Clicker::Dialog;
    std::weak_ptr<TUIButton> answer = yes ? Clicker::YesButton : Clicker::NoButton;
    ASSERT_TRUE(program.Click(answer.lock().get()));
    EXPECT_EQ(State().Score, yes ? 0 : 2);
    EXPECT_EQ(Clicker::Dialog, nullptr);

    ASSERT_TRUE(program.Frame());  // closed at this frame's start
    EXPECT_EQ(WindowCount(), 1);
    EXPECT_TRUE(dialog.expired()) << "the interface let go of the dialog";
    EXPECT_TRUE(answer.expired()) << "and of its widgets";
    EXPECT_TRUE(
        program.ShowsUnder(Clicker::Window->Img, 312, 284,
                           {{nullptr, 330, 322, 8 * 8, 16},
                            {Clicker::Coin->Image, kCoinX, kCoinY},
                            {Clicker::ClickButton->Img[Clicker::ClickButton->State], 330, 350},
                            {Clicker::RateBar->Img[0], 330, 394},
                            {Clicker::ResetButton->Img[0], 594, 446}}))
        << "where the dialog was, the game's window again";
  }
}

TEST_F(ClickerGame, ResetWhileTheDialogIsUpOpensNoSecondOne) {
  AskToReset();
  ASSERT_TRUE(program.Frame());
  ASSERT_TRUE(program.Click(Clicker::ResetButton.get()));
  ASSERT_TRUE(program.Frames(2));
  EXPECT_EQ(WindowCount(), 2);
}

TEST_F(ClickerGame, SpaceAddsAPointForEachPressHeldOrTappedNotForItsRepeats) {
  ASSERT_TRUE(program.KeyDown(KEY_SPACE).Frame());
  EXPECT_EQ(State().Score, 1);
  ASSERT_TRUE(program.KeyRepeat(KEY_SPACE, 5).Frame());
  ASSERT_TRUE(program.KeyUp(KEY_SPACE).Frame());
  EXPECT_EQ(State().Score, 1) << "held and let go: still one press";
  ASSERT_TRUE(program.KeyTap(KEY_SPACE).Frame());
  EXPECT_EQ(State().Score, 2) << "pressed and let go within one frame";
  ASSERT_TRUE(program.Frame());
  EXPECT_TRUE(ShowsScore("Score: 2"));
}

TEST_F(ClickerGame, UpAndDownMoveTheRateByTensForEachPressAndRepeatWithinItsRange) {
  const struct {
    const char* what;
    std::function<void()> keys;
    int rate;
  } steps[] = {
      {"Up tapped", [this] { program.KeyTap(KEY_UP); }, 10},
      {"Up held, three repeats", [this] { program.KeyDown(KEY_UP).KeyRepeat(KEY_UP, 3); }, 50},
      {"still held, repeats past the top", [this] { program.KeyRepeat(KEY_UP, 9); }, 100},
      {"let go", [this] { program.KeyUp(KEY_UP); }, 100},
      {"Down tapped", [this] { program.KeyTap(KEY_DOWN); }, 90},
      {"Down held past the bottom",
       [this] { program.KeyDown(KEY_DOWN).KeyRepeat(KEY_DOWN, 20).KeyUp(KEY_DOWN); }, 0},
      {"other keys change nothing", [this] { program.KeyTap(KEY_W).KeyTap(KEY_RIGHT); }, 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.keys();
    ASSERT_TRUE(program.Frame());
    EXPECT_EQ(State().Rate, step.rate);
    EXPECT_EQ(Clicker::RateBar->Progress, step.rate) << "the bar shows the rate";
  }
}

// The coin comes from the game's data beside the program (the build copies Data/ there), and
// the real renderer draws it over the window's panel as a window draws its pictures, masked:
// where the coin is at least half opaque its own colour, elsewhere what the panel shows there
// without it. Its soft rim shows as a round edge, not its square.
TEST_F(ClickerGame, TheCoinFromTheGamesDataIsOnScreenMaskedOverThePanel) {
  ASSERT_NE(Clicker::Coin, nullptr);
  const Ref<TImage> coin = Clicker::Coin->Image;
  ASSERT_NE(coin, nullptr) << "Data/GFX/coin.png beside the tests, as beside the program";
  ASSERT_EQ(coin->Width(), kCoinSide);
  ASSERT_EQ(coin->Height(), kCoinSide);
  // Gold at the middle, nothing in the corners, levels of alpha between on the edge.
  const Rgb middle = ImageRgb(coin, 32, 32);
  EXPECT_TRUE(middle.r > middle.g && middle.g > 2 * middle.b) << middle;
  EXPECT_EQ(ImageAlpha(coin, 32, 32), 255);
  EXPECT_EQ(ImageAlpha(coin, 0, 0), 0);
  int soft = 0;
  for (int x = 0; x < kCoinSide; ++x) soft += ImageAlpha(coin, x, 32) % 255 != 0;
  EXPECT_GE(soft, 2) << "an antialiased edge on both sides";

  ASSERT_TRUE(program.Frame());
  const Ref<TPixmap> with = program.Pixels();
  Clicker::Coin->Image = nullptr;
  ASSERT_TRUE(program.Frame());
  const Ref<TPixmap> without = program.Pixels();
  ASSERT_NE(with, without);
  Mismatches mismatches;
  int shown = 0;
  for (int y = 0; y < kCoinSide; ++y)
    for (int x = 0; x < kCoinSide; ++x) {
      const int a = ImageAlpha(coin, x, y);
      if (a >= 126 && a <= 129) continue;  // at the mask's threshold: either is right
      const Rgb under = PixelOf(without, kCoinX + x, kCoinY + y);
      const Rgb want = a >= 128 ? ImageRgb(coin, x, y) : under;
      mismatches.Colour(kCoinX + x, kCoinY + y, PixelOf(with, kCoinX + x, kCoinY + y), want, 1);
      shown += a >= 128 && !Near(want, under, 8);
    }
  EXPECT_EQ(mismatches.Details(), "");
  EXPECT_GT(shown, kCoinSide * kCoinSide / 2) << "the coin covers most of its square";
}

TEST_F(ClickerGame, EscapeEndsTheGame) {
  program.KeyDown(KEY_ESCAPE);
  EXPECT_FALSE(program.Frame());
}

}  // namespace
