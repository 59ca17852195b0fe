// wm_ready [SECONDS]: waits until the window manager on $DISPLAY manages new windows.
//
// A window manager announces itself on the root window as soon as it owns the screen, but
// may still be starting (loading its theme, say) for a while after that; a window mapped in
// that gap can be left unmapped. So this maps a throwaway window and waits for the WM_STATE
// property that a window manager puts on every window it takes over, then destroys it.
// Exit status 0 once managed, 1 when the display is unusable or SECONDS (default 20) pass.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

bool HasWmState(Display* display, Window window, Atom wmState) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, window, wmState, 0, 2, False, AnyPropertyType,
                                        &type, &format, &items, &after, &data);
  if (data) XFree(data);
  return status == Success && type != None;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "wm_ready: cannot open the display\n");
    return 1;
  }
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0,
                                           0, 0);
  XSelectInput(display, probe, PropertyChangeMask);
  XStoreName(display, probe, "wm_ready");
  XMapWindow(display, probe);
  XFlush(display);

  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  bool managed = HasWmState(display, probe, wmState);
  while (!managed) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    // Wake on any event, or at least every 100 ms to look again.
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    if (!XPending(display)) poll(&fd, 1, static_cast<int>(left < 100 ? left : 100));
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
    }
    managed = HasWmState(display, probe, wmState);
  }
  XDestroyWindow(display, probe);
  XCloseDisplay(display);
  if (!managed) std::fprintf(stderr, "wm_ready: no window manager took a new window\n");
  return managed ? 0 : 1;
}
