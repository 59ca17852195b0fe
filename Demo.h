// Demo: the shell's demonstration, the two windows the program shows when it runs on its own.
//
// "Test Window" with one button, and "BIG WINDOW!" in front of it with two buttons, a
// progress bar and a text input, created in that order, every flag 0. They are built on the
// shell's interface as any program's windows are; Game::Startup creates them once, after the
// interface images and before the first frame. The globals keep a reference for the whole run.
#pragma once

#include "Platform/Object.h"

class TUIWindow;

// The two demonstration windows, "Test Window" and "BIG WINDOW!"; Null until created.
extern Platform::Ref<TUIWindow> TestWindow;
extern Platform::Ref<TUIWindow> TestWindow2;

namespace Game {

// Both globals Null again, as before CreateDemoWindows (InitTypeState calls it).
void InitDemoState();
// Creates the demonstration windows and their widgets.
void CreateDemoWindows();

}  // namespace Game
