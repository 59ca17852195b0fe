#include "Platform/Display.h"

#include <SDL.h>

namespace Platform {

namespace {

bool HasEnv(const char* name) {
  const char* value = SDL_getenv(name);
  return value && *value;
}

}  // namespace

bool ChooseVideoDriver(std::string& reason) {
  if (SDL_getenv("SDL_VIDEODRIVER")) return true;
  // Name the display's driver, so that SDL neither probes the other one (noisily) nor falls
  // back to a windowless driver.
  const bool x11 = HasEnv("DISPLAY"), wayland = HasEnv("WAYLAND_DISPLAY");
  if (!x11 && !wayland) {
    reason = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  if (x11 != wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
  return true;
}

std::string DisplayName() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (HasEnv(name)) return std::string(name) + "=" + SDL_getenv(name);
  return "the display";
}

}  // namespace Platform
