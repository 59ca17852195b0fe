#include "Platform/Display.h"

#include <emscripten.h>

namespace Platform {

// The page's canvas is always there, and SDL for the browser has one video driver.
bool ChooseVideoDriver(std::string&) { return true; }

std::string DisplayName() { return "the page"; }

namespace {

// Only a hidden page waits here, drawing nothing (Game::SitOutUnseenSpan). The page's events
// reach SDL from the browser's own turns, so the wait yields the whole turn: SDL's own wait
// would wake every millisecond to look for them. It ends after the time given (a hidden page's
// timers fire once a second at most) or at once when the page's visibility changes: SDL,
// listening since the window opened, has marked the window shown by then, so frames resume
// without waiting for the timer. The page hears of each wait: its status line says that frames
// are paused (index.html). (The body is JavaScript, which clang-format would break.)
// clang-format off
EM_ASYNC_JS(void, SleepOnPage, (int milliseconds), {
  if (Module.sleepingOnEvents) Module.sleepingOnEvents();
  await new Promise((wake) => {
    const woken = () => {
      clearTimeout(timer);
      document.removeEventListener('visibilitychange', woken);
      wake();
    };
    const timer = setTimeout(woken, milliseconds);
    document.addEventListener('visibilitychange', woken);
  });
});
// clang-format on

}  // namespace

void SleepUntilEvent(int milliseconds) { SleepOnPage(milliseconds); }

// The page shows the canvas at its own scale (index.html), and the browser's F11 fills the
// screen with the page.
double DisplayScaleFactor() { return 1; }
bool IsFullScreenKey(int, unsigned) { return false; }
void HearDensityChanges(SDL_Window*) {}
double TakeDensityChange() { return 0; }
bool SendDensityChange(int) { return false; }

}  // namespace Platform
