#include "Platform/Display.h"

#include <SDL.h>

#include <algorithm>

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

// Plain short sleeps, not SDL's wait: to wake a waiting thread SDL sends its window an X
// client message through a second connection, and once the window is gone (a close request
// right after minimizing) that message fails and Xlib's default handler ends the program with
// status 1. A look at the queue every 10 ms costs next to nothing and brings frames back
// within a frame's time.
void SleepUntilEvent(int milliseconds) {
  SDL_Delay(static_cast<Uint32>(std::min(milliseconds, 10)));
}

}  // namespace Platform
