#include "Platform/Display.h"

namespace Platform {

// The page's canvas is always there, and SDL for the browser has one video driver.
bool ChooseVideoDriver(std::string&) { return true; }

std::string DisplayName() { return "the page"; }

}  // namespace Platform
