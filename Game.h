// The main program's start-up and frame, callable on their own so that tests, benchmarks
// and scripted-input harnesses run exactly the program's code. main() only calls Run().
//
// Start-up: the program's folder becomes the current directory, all type-level state takes
// its initial values, the data directories are computed, the graphics window opens, the
// interface images are built and the demonstration windows are created. A frame: the clock,
// the mouse, the interface (all drawing, windows back to front), Flip(0), Cls.
//
// A program built on the shell names, when it opens the shell, its kind list and its step:
// the code it runs in every frame, right after the interface has taken the frame's input and
// drawn every window, before the picture is presented. There it reads what its widgets told
// it (UINotices.h), advances its state with the clock (TApp), may draw over the windows, and
// may ask for windows to open or close (TInterface::Open, Close: next frame). The shell's own
// program passes no step, and its frame is the one above, call for call.
#pragma once

#include <string>

#include "Class/Interface/TUIKinds.h"
#include "Platform/Object.h"

class TUIWindow;

// The two demonstration windows, "Test Window" and "BIG WINDOW!".
extern Platform::Ref<TUIWindow> TestWindow;
extern Platform::Ref<TUIWindow> TestWindow2;

namespace Game {

// The code a program runs in every frame (see above).
using Step = void (*)();

// Sets the step the frames run (OpenShell does; this is for start-ups without it).
void SetStep(Step step);
// Gives every type's type-level state its initial value (the interface kinds': those of
// UIDispatch::Active), and leaves the frame without a step.
void InitTypeState();
// Creates the demonstration windows and their widgets.
void CreateDemoWindows();
// The start-up up to open graphics: program folder, the interface kinds the program runs
// with (the shell's, or a program's own list: DispatchFor<TUIKinds::With<...>>) and its step
// (none: nullptr), type-level state, data directories, the graphics window. False when the
// window could not be opened; the reason is then in Platform::GraphicsError().
bool OpenShell(const UIDispatch& kinds = DispatchFor<TUIKinds>, Step step = nullptr);
// The whole start-up: OpenShell, the interface images and the demonstration windows.
bool Startup();
// The exit test made before every frame: an Escape press, else a close request.
bool ExitRequested();
// One frame: the clock, then UpdateAndPresent.
void Frame();
// The frame without the clock: what the last frame asked to open or close
// (TInterface::StartFrame), the mouse, the interface (all drawing), the program's step,
// Flip(0), Cls.
void UpdateAndPresent();
// The line Run writes on stderr when the graphics cannot open: one line, ending in a newline,
// whatever the reason holds (a driver's message or a shader log can span several lines).
std::string StartupFailureLine(const std::string& reason);
// While the window cannot be seen (minimized, or a hidden page): no frames, the clock paused,
// the window system's events taken in, until it can be seen again or closing is requested.
// The program's step does not run meanwhile; TApp::Time jumps by the span at the next frame,
// whose speed factor is an ordinary frame's.
void SitOutUnseenSpan();
// One turn of the program's loop: false when the exit test ends the program; else a frame
// while the window can be seen, or SitOutUnseenSpan while it cannot.
bool Turn();
// Start-up, turns until the exit test ends them, then the end of the process: status 0, or 1 with
// one line on stderr when the graphics window cannot be opened.
[[noreturn]] void Run();
// The same with a program's own start-up in place of Startup: OpenShell, TInterface::Init,
// then its windows; false when the graphics cannot open.
[[noreturn]] void Run(bool (*startup)());

}  // namespace Game
