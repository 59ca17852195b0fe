// The main program's start-up and frame, callable on their own so that tests, benchmarks
// and scripted-input harnesses run exactly the program's code. main() only calls Run().
//
// Start-up: the program's folder becomes the current directory, all type-level state takes
// its initial values, the data directories are computed, the graphics window opens, the
// interface images are built and the demonstration windows (Demo.h) are created. A frame: the
// clock, the mouse, the interface (all drawing, windows back to front), the program's step,
// Flip(0), Cls. What a program built on the shell is written against is Shell.h; this header
// adds the machinery under it and the shell's own program, which passes no step.
#pragma once

#include <string>

#include "Demo.h"
#include "Shell.h"

namespace Game {

// Sets the step the frames run (OpenShell does; this is for start-ups without it).
void SetStep(Step step);
// Gives every type's type-level state its initial value (the interface kinds': those of
// UIDispatch::Active), leaves the frame without a step and the demonstration's globals Null.
void InitTypeState();
// The whole start-up: OpenShell, the interface images and the demonstration windows.
bool Startup();
// The exit test made before every frame: an Escape press (unless the program took Escape),
// else a close request.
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
// The shell's own program: Run with Startup.
[[noreturn]] void Run();

}  // namespace Game
