#include "Platform/Display.h"

#include <emscripten.h>

namespace Platform {

// The page's canvas is always there, and SDL for the browser has one video driver.
bool ChooseVideoDriver(std::string&) { return true; }

std::string DisplayName() { return "the page"; }

// The page's events reach SDL from the browser's own turns, so the wait is a yield of the
// whole turn: SDL's own wait would wake every millisecond to look for them.
void SleepUntilEvent(int milliseconds) { emscripten_sleep(milliseconds); }

}  // namespace Platform
