// Which window system the program's window opens on, and what it says of the display's
// density: one file per platform.
//
// Before SDL starts its video, ChooseVideoDriver names the driver of this platform's window
// system for it, so that SDL neither probes the others nor falls back to a windowless one;
// SDL_VIDEODRIVER, when set, always wins. On Windows it also declares the program aware of
// each monitor's density, so that the system neither stretches nor blurs the window. On the
// Linux desktop, where the environment's locale is C (no LANG), it names C.UTF-8 for the
// character type (LC_CTYPE, or LC_ALL when that is what says C): SDL opens the input method
// in the environment's locale, and C's Compose table composes dead keys into Latin-1 alone.
#pragma once

#include <string>

struct SDL_Window;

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

// The display's scale factor (1.0 at 100 %, 2.0 at 200 %) as the window system states it for
// the desktop's scaling, once video has started: Xft.dpi / 96 on X11 (the resource desktops
// set), the main monitor's DPI / 96 on Windows; 1 where nothing says (no resource, Wayland's
// own driver, the browser, a windowless driver).
double DisplayScaleFactor();
// Whether a key press (an SDL key code and modifiers) switches full screen: F11, and
// Alt+Enter on Windows; never in the browser, whose own F11 does that for the page.
bool IsFullScreenKey(int key, unsigned modifiers);
// Starts hearing the window system tell that the window now shows on a display of another
// density (Windows' DPI-changed message). Elsewhere nothing is ever heard.
void HearDensityChanges(SDL_Window* window);
// The scale factor last heard of (as for DisplayScaleFactor), once; 0 when nothing was heard
// since the last call.
double TakeDensityChange();
// For tests: sends the window the window system's own message that its display's density is
// now `dpi`, as moving it to such a monitor does. False where there is no such message.
bool SendDensityChange(int dpi);

}  // namespace Platform
