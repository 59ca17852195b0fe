#include "Platform/Display.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace Platform {

namespace {

bool HasEnv(const char* name) {
  const char* value = SDL_getenv(name);
  return value && *value;
}

// SDL opens the window system's input method in the environment's locale (on X11 it calls
// setlocale(LC_ALL, "") around XOpenIM, then puts the program's locale back), and dead keys
// compose through that locale's Compose table. The C locale's, which a bare environment gives
// (no LANG: a service, a container, a launcher that clears it), is Latin-1's alone: a dead key
// and a letter whose accented form lies beyond it (ũ, ő, ą) type nothing at all. C.UTF-8 is the
// C locale with UTF-8 for its characters, so where the environment's character type is C, the
// program names C.UTF-8 in its place before SDL reads it. Setting the program's own locale
// would not do: SDL reads the environment, not the locale the program set.
void ComposeInUtf8() {
  const char* variable = "LC_CTYPE";  // the variable that decides the character type
  const char* value = nullptr;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (HasEnv(name)) {
      variable = name;
      value = SDL_getenv(name);
      break;
    }
  const std::string_view ctype = value ? value : "C";
  if (ctype != "C" && ctype != "POSIX") return;
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  if (!utf8) return;  // a system without it: the C locale's Compose table it is
  freelocale(utf8);
  // LANG stays as it is, for the other categories; LC_ALL, which overrides every one, changes.
  setenv(std::string_view(variable) == "LANG" ? "LC_CTYPE" : variable, "C.UTF-8", 1);
}

}  // namespace

bool ChooseVideoDriver(std::string& reason) {
  ComposeInUtf8();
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

// SDL does not say: with XRandR (every server today) it reports a density from the screen's
// stated millimetres, which Xvfb, projectors and many monitors get wrong, and ignores the
// resource the desktop's scaling setting writes. So the program asks the server itself, over
// a connection of its own that lives for the question.
double DisplayScaleFactor() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return 1;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  double dpi = 0;
  if (const char* resources = XResourceManagerString(display)) {
    XrmInitialize();
    if (XrmDatabase database = XrmGetStringDatabase(resources)) {
      char* type = nullptr;
      XrmValue value{};
      if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
        dpi = std::strtod(value.addr, nullptr);
      XrmDestroyDatabase(database);
    }
  }
  XCloseDisplay(display);
  return dpi > 0 ? dpi / 96.0 : 1;
}

bool IsFullScreenKey(int key, unsigned) { return key == SDLK_F11; }

// X11 has no message for it: a window keeps the n it started with.
void HearDensityChanges(SDL_Window*) {}
double TakeDensityChange() { return 0; }
bool SendDensityChange(int) { return false; }

}  // namespace Platform
