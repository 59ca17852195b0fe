/*
 * Opens and closes the one SDL window and its OpenGL 3.3 core context, passes its events to the
 * input code and presents frames. Unless the open window can be reused, Graphics closes it,
 * settles the video driver, makes window and context, starts the renderer and only then sets
 * `open` and installs PumpEvents as the event source. A failure on the way goes through Fail,
 * which keeps the reason for GraphicsError and calls EndGraphics. With the null driver Graphics
 * stops early: a size is reported, but there is no window.
 */
#include <SDL.h>

#include <string>

#include "Platform/Graphics.h"
#include "Platform/Input.h"
#include "Platform/Renderer.h"

namespace Platform {

namespace {

const TGraphicsDriver kGL2D{"OpenGL 2D"};
const TGraphicsDriver kNull{"null"};

// Drivers are told apart by address, not by their label, so the object pointed to must outlive its
// use here.
const TGraphicsDriver* driver = &kGL2D;
int defaultFlags = 0;
std::string title = "Varnel";
std::string error;
// Stays null with the null driver even while `open` is true, so code that needs a real window
// tests this pointer instead.
SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
bool open = false;
int width = 0, height = 0;
PresentHook presentHook = nullptr;
void* presentUser = nullptr;

// SDL numbers the middle button 2 and the right one 3; here right is 2 and middle 3. Further
// buttons give 0.
int ButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 3;
    default:
      return 0;
  }
}

// Turns the window system's pending events into input snapshot updates.
void PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        PostCloseRequest();
        break;
      case SDL_KEYDOWN:
        // SDL sends more key-downs while a key is held; dropping them leaves one post per press.
        if (!event.key.repeat) PostKeyDown(event.key.keysym.sym);
        break;
      case SDL_MOUSEMOTION:
        PostPointer(event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // The position goes first, so the button change is posted with the pointer already where
        // the click happened.
        PostPointer(event.button.x, event.button.y);
        PostButton(ButtonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_MOUSEWHEEL: {
        const int notches = event.wheel.y;
        // A flipped wheel reports its sign reversed, and negating undoes that: a flipped -1 is
        // posted as 1.
        PostWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
        break;
      }
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) PostCloseRequest();
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
            event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
          PostFocusChange();
        break;
      default:
        break;
    }
  }
}

bool HasEnv(const char* name) {
  const char* value = SDL_getenv(name);
  // A variable set to an empty value counts as unset.
  return value && *value;
}

std::string DisplayName() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (HasEnv(name)) return std::string(name) + "=" + SDL_getenv(name);
  return "the display";
}

// SDL falls back to its windowless drivers when no display can be opened; those count only
// when asked for by name (tests ask for the offscreen one).
bool OnADisplay() {
  // SDL's video must be up by now: before that the driver name is null, which a std::string cannot
  // be made from.
  const std::string chosen = SDL_GetCurrentVideoDriver();
  if (chosen != "offscreen" && chosen != "dummy") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && chosen == asked;
}

bool Fail(const std::string& reason) {
  // Callers have already built the text, so SDL's own error is captured before EndGraphics makes
  // more SDL calls.
  error = reason;
  EndGraphics();
  return false;
}

}  // namespace

const TGraphicsDriver& GL2DDriver() { return kGL2D; }
const TGraphicsDriver& NullDriver() { return kNull; }

void SetGraphicsDriver(const TGraphicsDriver& newDriver, int flags) {
  driver = &newDriver;
  defaultFlags = flags;
}

void SetAppTitle(std::string_view newTitle) { title = newTitle; }
const std::string& AppTitle() { return title; }
const std::string& GraphicsError() { return error; }
bool GraphicsOpen() { return open; }
// The last requested size stays in `width` after closing, hence the test of `open`.
int GraphicsWidth() { return open ? width : 0; }
int GraphicsHeight() { return open ? height : 0; }

bool Graphics(int w, int h, int depth, int, int) {
  error.clear();
  ResetDrawState();
  if (w < 1 || h < 1)
    return Fail("the size " + std::to_string(w) + " x " + std::to_string(h) + " is empty");
  // The null driver has no window and so never takes this path; a change of size goes on to close
  // and reopen.
  if (window && driver == &kGL2D && w == width && h == height) {
    SDL_SetWindowTitle(window, title.c_str());
    Cls();
    return true;  // reuse the open window: its context and textures stay valid
  }
  EndGraphics();
  width = w;
  height = h;
  if (driver == &kNull) {
    open = true;
    return true;
  }
  if (!SDL_getenv("SDL_VIDEODRIVER")) {
    // Name the display's driver, so that SDL neither probes the other one (noisily) nor falls
    // back to a windowless driver.
    const bool x11 = HasEnv("DISPLAY"), wayland = HasEnv("WAYLAND_DISPLAY");
    if (!x11 && !wayland) return Fail("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    // With both variables set no hint is given and SDL chooses.
    if (x11 != wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return Fail(std::string("no display: ") + DisplayName() + " cannot be opened (" +
                SDL_GetError() + ")");
  if (!OnADisplay()) return Fail("no display (neither DISPLAY nor WAYLAND_DISPLAY can be opened)");
  // SDL reads these attributes while making the window and the context, so they must be set before
  // either.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  Uint32 windowFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
  if (depth != 0) windowFlags |= SDL_WINDOW_FULLSCREEN;
  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                            windowFlags);
  if (!window) return Fail(std::string("cannot create the window: ") + SDL_GetError());
  context = SDL_GL_CreateContext(window);
  if (!context) return Fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(0);  // where the window system cannot, presenting still works
  std::string reason;
  // The renderer starts with the context already current, and `open` waits for its success, so
  // GraphicsOpen is not true for a half-made window.
  if (!Render::Start(w, h, reason)) return Fail(reason);
  open = true;
  SetEventSource(PumpEvents);
  Cls();
  return true;
}

void EndGraphics() {
  // The renderer stops while its context still exists, and PumpEvents is unhooked before SDL's
  // video shuts down.
  Render::Stop();
  SetEventSource(nullptr);
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  if (window || context) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // Cleared pointers make a second call skip the SDL teardown; one failed Graphics call can come
  // here twice, directly and through Fail.
  context = nullptr;
  window = nullptr;
  open = false;
}

void Flip(int sync) {
  // The present hook runs after Flush and before Submit and the swap. It runs with the null driver
  // too, since the window is tested only afterwards.
  Render::Flush();
  if (presentHook) presentHook(presentUser);
  Render::Submit();
  if (!window) return;
  // Set on every call, as `sync` may differ between frames; any nonzero value gives an interval of
  // 1.
  SDL_GL_SetSwapInterval(sync ? 1 : 0);
  SDL_GL_SwapWindow(window);
}

void SetPresentHook(PresentHook hook, void* user) {
  presentHook = hook;
  presentUser = user;
}

}  // namespace Platform
