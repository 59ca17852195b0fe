#include "Platform/Display.h"

#include <SDL.h>

namespace Platform {

// Windows always has its desktop, and SDL tries its own driver first. DISPLAY and
// WAYLAND_DISPLAY mean nothing here: Wine passes the host's DISPLAY through, and naming the
// x11 driver after it would fail, as a Windows SDL has none.
bool ChooseVideoDriver(std::string&) { return true; }

std::string DisplayName() { return "the Windows desktop"; }

void SleepUntilEvent(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

}  // namespace Platform
