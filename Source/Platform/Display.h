// Which window system the program's window opens on: one file per platform.
//
// Before SDL starts its video, ChooseVideoDriver names the driver of this platform's window
// system for it, so that SDL neither probes the others nor falls back to a windowless one;
// SDL_VIDEODRIVER, when set, always wins. Nothing here opens anything.
#pragma once

#include <string>

namespace Platform {

// Picks SDL's video driver before video starts; false, with the reason, when there is
// plainly no display to open.
bool ChooseVideoDriver(std::string& reason);
// The display the window goes to, as the user named it ("DISPLAY=:1"), for messages.
std::string DisplayName();
// Sleeps until the window system may have an event for the program, for the time at most,
// taking no processor time to speak of; the events stay queued for the next poll. A platform
// that cannot wake on an event sleeps a short while instead. (WaitForEvent in
// System.h calls it, unless a test replaced the sleep.)
void SleepUntilEvent(int milliseconds);

}  // namespace Platform
