// The way from the program to whoever started it, for the command line's answers
// (CommandLine.h).
//
// On Linux stdout and stderr are the caller's from the start. A windowed Windows program gets
// only the streams its caller redirected (to a file, a pipe, NUL); the others lead nowhere.
// There, when the process that started the program has a console (a Command Prompt), the
// program attaches to it and opens each stream that is not redirected on it; started from
// Explorer or a shortcut there is none, and the text goes nowhere (the exit status still
// tells). The browser has no command line: nothing to reach.
#pragma once

namespace Platform {

// Makes stdout and stderr lead to the caller where the target needs it (see above). Call it
// once, before the first write; it opens no window.
void ReachCallersConsole();

}  // namespace Platform
