// The millisecond clock, sleeping, the process end and the working directory.
//
// Millisecs is a 32-bit reading that wraps about every 49.7 days: take differences of two
// readings with Int subtraction and they stay right across the wrap. Tests replace the
// clock and the sleep with their own through SetTimeSource; nothing else changes then.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Platform {

// Milliseconds since the system started (its boot; in the browser, the page's load), as a
// wrapping 32-bit Int.
int Millisecs();
// Suspends the calling thread for ms milliseconds (nothing for ms <= 0).
void Delay(int ms);
// Sleeps until the window system has an event for the program, or for ms milliseconds at
// most, taking no processor time meanwhile; the events stay queued. A replaced sleep stands
// in for it, so that a test's sleep can be what brings the event.
void WaitForEvent(int ms);
// Replaces the clock and the sleep; empty functions restore the real ones.
void SetTimeSource(std::function<int()> now, std::function<void(int)> sleep);

// Ends the process at once with the status; nothing after the call runs.
[[noreturn]] void End(int status);

// The current working directory with "/" separators and no trailing "/" (except "/").
std::string CurrentDir();
// Makes the folder that holds the program file the current working directory.
// Returns false, changing nothing, when that folder cannot be found or entered.
bool ChangeToProgramDir();

}  // namespace Platform
