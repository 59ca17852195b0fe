#include "Platform/Display.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0  // Windows 8.1 on
#endif

namespace Platform {

namespace {

constexpr double kBaseDpi = 96;  // Windows' 100 %

struct Heard {
  HWND window = nullptr;
  WNDPROC sdlProcedure = nullptr;
  double factor = 0;  // the last change heard of, not yet taken
};
Heard heard;

// Sits in front of SDL's own window procedure: notes a density change, then lets SDL do all
// it does with the message.
LRESULT CALLBACK Listen(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DPICHANGED) heard.factor = HIWORD(wParam) / kBaseDpi;
  return CallWindowProcW(heard.sdlProcedure, window, message, wParam, lParam);
}

}  // namespace

// Windows always has its desktop, and SDL tries its own driver first. DISPLAY and
// WAYLAND_DISPLAY mean nothing here: Wine passes the host's DISPLAY through, and naming the
// x11 driver after it would fail, as a Windows SDL has none.
bool ChooseVideoDriver(std::string&) {
  // Aware of each monitor's DPI: the window is as many pixels as the program asks for, and
  // the system moves it between monitors without stretching it (SDL's own scaling stays off,
  // so sizes stay in pixels).
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  return true;
}

std::string DisplayName() { return "the Windows desktop"; }

void SleepUntilEvent(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

double DisplayScaleFactor() {
  float dpi = 0;
  if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0 || !(dpi > 0)) return 1;
  return dpi / kBaseDpi;
}

bool IsFullScreenKey(int key, unsigned modifiers) {
  return key == SDLK_F11 || (key == SDLK_RETURN && (modifiers & KMOD_ALT) != 0);
}

void HearDensityChanges(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  heard = {};
  if (!window || !SDL_GetWindowWMInfo(window, &info)) return;
  heard.window = info.info.win.window;
  heard.sdlProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(heard.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Listen)));
  if (!heard.sdlProcedure) heard = {};
}

double TakeDensityChange() {
  const double factor = heard.factor;
  heard.factor = 0;
  return factor;
}

bool SendDensityChange(int dpi) {
  if (!heard.window) return false;
  // The suggested rectangle: where the window is, as the system suggests for a window that
  // keeps its size in pixels.
  RECT where;
  GetWindowRect(heard.window, &where);
  SendMessageW(heard.window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&where));
  return true;
}

}  // namespace Platform
