// wm_close WINDOW-ID: asks an X window to close, as a window manager's close box does.
//
// Sends the WM_DELETE_WINDOW client message of the WM_PROTOCOLS protocol to the window on
// $DISPLAY and returns once the server has it. The window decides what to do with it. Exit
// status 0 when sent, 2 for a bad argument, 1 when the display or window is unusable.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool badWindow = false;

int OnError(Display*, XErrorEvent* error) {
  if (error->error_code == BadWindow) badWindow = true;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wm_close WINDOW-ID\n");
    return 2;
  }
  char* end = nullptr;
  unsigned long id = std::strtoul(argv[1], &end, 0);  // decimal as xdotool prints, or 0x...
  if (*argv[1] == '\0' || *end != '\0' || id == 0) {
    std::fprintf(stderr, "wm_close: not a window id: %s\n", argv[1]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "wm_close: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(OnError);

  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = id;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, id, False, NoEventMask, &event);
  XSync(display, False);  // the error handler has seen any error once this returns
  XCloseDisplay(display);
  if (badWindow) {
    std::fprintf(stderr, "wm_close: no window %s\n", argv[1]);
    return 1;
  }
  return 0;
}
