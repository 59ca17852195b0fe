// Shell: what a program built on the shell is written against; a program includes this alone.
//
// A program is a start-up and a step. Its start-up opens the shell with its interface kinds and
// its step (OpenShell), builds the interface images (TInterface::Init), then creates its
// windows; Run(startup) runs it, then frames until Escape or a close request, then ends the
// process. The step runs once a frame, after the interface took the frame's input and drew
// every window, before the picture is presented. There the program reads what its widgets told
// it (UINotices), advances its state with the clock (TApp), may draw over the windows, and asks
// for windows to open or close (TInterface::Open, Close: at the next frame's start), and reads
// the keyboard (TKeyboard). Escape ends the program unless it takes Escape for itself
// (TakeEscape). Defined with the frame, in Game.cpp.
#pragma once

#include "Class/Interface/TInterface.h"
#include "Class/Interface/TUIAllKinds.h"
#include "Class/Interface/UINotices.h"
#include "Class/TApp.h"
#include "Class/TKeyboard.h"

namespace Game {

// The code a program runs in every frame (see above).
using Step = void (*)();

// The start-up up to open graphics: program folder, the interface kinds the program runs
// with (the shell's own: DispatchFor<TUIKinds>; every kind it offers, fields and words too:
// DispatchFor<TUIAllKinds>; or a program's own list: DispatchFor<TUIKinds::With<...>>) and
// its step (none: nullptr), type-level state, data directories, the graphics window. False
// when the window could not be opened; the reason is then in Platform::GraphicsError().
bool OpenShell(const UIDispatch& kinds = DispatchFor<TUIKinds>, Step step = nullptr);
// Runs a program: its start-up (OpenShell, TInterface::Init, then its windows; false when the
// graphics cannot open), turns until the exit test ends them, then the end of the process:
// status 0, or 1 with one line on stderr when the graphics window cannot be opened.
[[noreturn]] void Run(bool (*startup)());
// The same, with the command line main() was given: the shell's display options (--scale N,
// --fullscreen; VARNEL_SCALE when no --scale) say how the picture is shown; any other
// argument ends the process with status 2 and one line naming it. A program that takes
// arguments of its own passes the rest.
[[noreturn]] void Run(int argc, char** argv, bool (*startup)());
// Whether Escape is the program's own key (true) or ends the program (false, the default):
// taken, an Escape press only reaches the keyboard (TKeyboard, KEY_ESCAPE), and the program
// ends on a close request alone. OpenShell gives it back to the shell: call it after.
void TakeEscape(bool take);
// The scale the picture is shown at now: each of its pixels an n x n block on the screen
// (1 on an ordinary display). Drawing, reading back and the pointer are in the picture's
// own pixels at every n.
int ShowScale();

}  // namespace Game
