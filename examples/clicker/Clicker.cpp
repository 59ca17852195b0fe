#include "Clicker.h"

#include <algorithm>

#include "Global/Directories.h"
#include "Platform/ImageFile.h"
#include "Shell.h"

using Platform::Ref;

namespace Clicker {

TState State;
Ref<TUIWindow> Window;
Ref<TUICounter> ScoreCounter;
Ref<TUIButton> ClickButton;
Ref<TUIProgBar> RateBar;
Ref<TUIButton> ResetButton;
Ref<TUIPicture> Coin;
Ref<TUIWindow> Dialog;
Ref<TUIButton> YesButton;
Ref<TUIButton> NoButton;

namespace {

constexpr long long kWorkPerPoint = 10000;  // at rate 100, a point every 100 ms
constexpr int kRateStep = 10;               // per press or repeat of Up and Down

// Run by the interface at the start of a frame, where looks can be rendered.
void OpenDialog() {
  Dialog = TUIWindow::Create(362, 334, 300, 100, "Reset the score?", 0);
  YesButton = TUIButton::Create(Dialog, 40, 30, 80, 24, "Yes", 0);
  NoButton = TUIButton::Create(Dialog, 168, 30, 80, 24, "No", 0);
}

void CloseDialog() {
  TInterface::Close(Dialog);
  Dialog = nullptr;
  YesButton = NoButton = nullptr;
  State.Asking = false;
}

// The steps a key moved the rate by in this frame: its press, and its repeats while held.
int Steps(int key) { return TKeyboard::Hit(key) + TKeyboard::Repeats(key); }

// Turns the game time since the last step into auto-clicked points.
void Advance() {
  const int now = TApp::Time();
  if (State.Timing) {
    // Unsigned difference: the millisecond clock may wrap.
    const unsigned elapsed = static_cast<unsigned>(now) - static_cast<unsigned>(State.LastTime);
    State.Work += static_cast<long long>(elapsed) * State.Rate;
    State.Score += static_cast<int>(State.Work / kWorkPerPoint);
    State.Work %= kWorkPerPoint;
  }
  State.LastTime = now;
  State.Timing = true;
}

}  // namespace

bool Startup() {
  if (!Game::OpenShell(DispatchFor<ClickerKinds>, &Step)) return false;
  TInterface::Init();
  State = {};
  Dialog = nullptr;
  YesButton = NoButton = nullptr;
  Window = TUIWindow::Create(312, 284, 400, 200, "Clicker", 0);
  ScoreCounter = TUICounter::Create(Window, 12, 12, "Score: ");
  ClickButton = TUIButton::Create(Window, 12, 40, 120, 30, "Click!", 0);
  RateBar = TUIProgBar::Create(Window, 12, 84, 200, 20, 0);
  RateBar->Progress = 0;  // the auto-clicker starts off
  ResetButton = TUIButton::Create(Window, 276, 136, 100, 24, "Reset", 0);
  // Read once here: the picture keeps the image for as long as the game runs.
  Coin = TUIPicture::Create(Window, 300, 20, 64, 64,
                            Platform::LoadImageFile(DIR_GFX + kCoinFile));
  return true;
}

void Step() {
  Advance();  // the time since the last step, at the rate it ran at
  if (UINotices::From(ClickButton)) ++State.Score;
  if (TKeyboard::Hit(Platform::KEY_SPACE)) ++State.Score;
  if (const UINotice* set = UINotices::From(RateBar)) State.Rate = set->Value;
  const int steps = Steps(Platform::KEY_UP) - Steps(Platform::KEY_DOWN);
  State.Rate = std::clamp(State.Rate + steps * kRateStep, 0, 100);
  if (UINotices::From(ResetButton) && !State.Asking) {
    State.Asking = true;
    TInterface::Open(&OpenDialog);
  }
  if (UINotices::From(YesButton)) {
    State.Score = 0;
    State.Work = 0;
    CloseDialog();
  } else if (UINotices::From(NoButton)) {
    CloseDialog();
  }
  ScoreCounter->Value = State.Score;  // drawn so from the next frame
  RateBar->Progress = State.Rate;
}

}  // namespace Clicker
