// Clicker: a small game on the shell. Its state lives here and changes only in its step, from
// what the widgets told it and from the clock.
//
// The window "Clicker" holds the score (a counter of the program's own kind), a button
// "Click!" that adds one point, a progress bar that sets the auto-clicker's rate (a click on
// the bar: at 100 % it earns 10 points a second of game time, at 0 % none) and a button
// "Reset" that asks first: it opens the dialog "Reset the score?", whose "Yes" sets the score
// to 0 and whose "No" leaves it; either closes the dialog. On the keyboard, Space adds a
// point as "Click!" does; Up and Down raise and lower the rate by 10 for each press and for
// each of the system's repeats while held, and the bar shows it. At the window's right a gold
// coin, the game's own art, from Data/GFX/coin.png beside the program (DIR_GFX); without the
// file the picture stays empty, the picture library's one line on stderr says why, and the game
// plays on.
#pragma once

#include "Class/Interface/TUIButton.h"
#include "Class/Interface/TUIKinds.h"
#include "Class/Interface/TUIPicture.h"
#include "Class/Interface/TUIProgBar.h"
#include "Class/Interface/TUIWindow.h"
#include "Platform/Object.h"
#include "TUICounter.h"

// The shell's kinds, then the counter and the picture.
using ClickerKinds = TUIKinds::With<TUICounter, TUIPicture>;

namespace Clicker {

// The coin's file, under DIR_GFX.
constexpr const char* kCoinFile = "coin.png";

// The game's state.
struct TState {
  int Score = 0;
  int Rate = 0;         // the auto-clicker, 0 to 100: the bar's last value
  long long Work = 0;   // rate x milliseconds not yet turned into points (10,000 per point)
  int LastTime = 0;     // the clock's time at the last step
  bool Timing = false;  // false until the first step has read the clock
  bool Asking = false;  // the dialog is open, or asked to open
};
extern TState State;

// The widgets, set by Startup; the dialog's while it is open, else Null.
extern Platform::Ref<TUIWindow> Window;
extern Platform::Ref<TUICounter> ScoreCounter;
extern Platform::Ref<TUIButton> ClickButton;
extern Platform::Ref<TUIProgBar> RateBar;
extern Platform::Ref<TUIButton> ResetButton;
extern Platform::Ref<TUIPicture> Coin;
extern Platform::Ref<TUIWindow> Dialog;
extern Platform::Ref<TUIButton> YesButton;
extern Platform::Ref<TUIButton> NoButton;

// The shell opened with ClickerKinds and Step, the window and its widgets created, the state
// new; false when the graphics cannot open.
bool Startup();
// Once per frame, after the interface: hears the widgets and the keys, advances the
// auto-clicker with the clock, shows the score and the rate.
void Step();

}  // namespace Clicker
