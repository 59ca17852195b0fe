#include <SDL.h>

#include <algorithm>
#include <string>

#include "Platform/Display.h"
#include "Platform/Draw.h"
#include "Platform/GlDialect.h"
#include "Platform/Graphics.h"
#include "Platform/Input.h"
#include "Platform/KeyMap.h"
#include "Platform/PointerSource.h"
#include "Platform/Renderer.h"
#include "Platform/Scale.h"
#include "Platform/System.h"
#include "Platform/WindowText.h"

namespace Platform {

namespace {

const TGraphicsDriver kGL2D{"OpenGL 2D"};
const TGraphicsDriver kNull{"null"};

struct WindowState {
  const TGraphicsDriver* driver = &kGL2D;
  int defaultFlags = 0;
  std::string title = "Varnel";
  std::string error;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool open = false;
  int width = 0, height = 0;
  int swapInterval = 0;  // as last asked for
  TShowing showing;      // as asked for the windows opened from now on
  int windowScale = 1;   // the n of the window out of full screen
  PresentHook presentHook = nullptr;
  void* presentUser = nullptr;
};

WindowState ws;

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

TSize Picture() { return {ws.width, ws.height}; }

// Places the picture on the window's surface, whatever its size: at n in a window of the
// picture's size times n, at the largest n that fits and centred in full screen.
void PlaceOnSurface() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(ws.window, &w, &h);
  if (w > 0 && h > 0) Render::SetPresentPlacement(PlacementOn({w, h}, Picture()));
}

// The room a window has on the display it is on (without panels), and its frame's size
// when the window manager has told it; 0 x 0 for what is not known.
TSize UsableArea() {
  SDL_Rect area{};
  const int display = ws.window ? std::max(0, SDL_GetWindowDisplayIndex(ws.window)) : 0;
  if (SDL_GetDisplayUsableBounds(display, &area) != 0) return {};
  return {area.w, area.h};
}
TSize FrameSize() {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (!ws.window || SDL_GetWindowBordersSize(ws.window, &top, &left, &bottom, &right) != 0)
    return {};
  return {left + right, top + bottom};
}

// The display's n for a window there: its factor's, lowered until the window fits.
int ScaleOnDisplay(double factor) {
  return ScaleThatFits(ScaleForFactor(factor), Picture(), FrameSize(), UsableArea());
}

// The scale a window opens at: the player's, else the display's.
int ChosenScale(double factor) {
  return ws.showing.scale > 0 ? std::min(ws.showing.scale, SCALE_MAX) : ScaleOnDisplay(factor);
}

// Makes the window n times the picture's size about the same centre (out of full screen,
// where its size is the screen's and the placement follows alone).
void ResizeWindow(int n) {
  ws.windowScale = n;
  if (FullScreen()) return;
  // Its centre stays where it is: on the display it was moved to, under the player's eyes.
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(ws.window, &x, &y);
  SDL_GetWindowSize(ws.window, &w, &h);
  SDL_SetWindowSize(ws.window, ws.width * n, ws.height * n);
  SDL_SetWindowPosition(ws.window, x + (w - ws.width * n) / 2, y + (h - ws.height * n) / 2);
  PlaceOnSurface();
}

// The window now shows on a display of another density: it takes that display's n, unless
// the player chose one.
void TakeDensity(double factor) {
  if (ws.showing.scale > 0) return;
  // Also when n stays: the system may have sized the window for the other density meanwhile.
  ResizeWindow(ScaleOnDisplay(factor));
}

// A point of the window's surface as the picture's pixel (also outside the window).
int PointerX(int x) {
  const TPlacement p = Render::PresentPlacement();
  return PictureCoordinate(x, p.x, p.scale);
}
int PointerY(int y) {
  const TPlacement p = Render::PresentPlacement();
  return PictureCoordinate(y, p.y, p.scale);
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
        if (event.key.repeat) {
          PostKeyRepeat(KeyOfScancode(event.key.keysym.scancode));
          break;
        }
        if (IsFullScreenKey(event.key.keysym.sym, event.key.keysym.mod)) {
          SetFullScreen(!FullScreen());
        } else {
          PostKeyDown(event.key.keysym.sym);
          PostKey(KeyOfScancode(event.key.keysym.scancode), true);
        }
        break;
      case SDL_KEYUP:
        PostKey(KeyOfScancode(event.key.keysym.scancode), false);
        break;
      case SDL_TEXTINPUT:
        if (WindowSystemTypes()) PostText(event.text.text);
        break;
      case SDL_TEXTEDITING:
        PostComposition(event.edit.text, event.edit.start);
        break;
      case SDL_TEXTEDITING_EXT:  // a composition too long for SDL_TEXTEDITING's 32 bytes
        PostComposition(event.editExt.text ? event.editExt.text : "", event.editExt.start);
        SDL_free(event.editExt.text);
        break;
      case SDL_MOUSEMOTION:
        PostPointer(PointerX(event.motion.x), PointerY(event.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        PostPointer(PointerX(event.button.x), PointerY(event.button.y));
        PostButton(ButtonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_MOUSEWHEEL: {
        const int notches = event.wheel.y;
        PostWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
        break;
      }
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) PostCloseRequest();
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
            event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
          PostFocusChange();
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) PlaceOnSurface();
        break;
      default:
        break;
    }
  }
  if (const double factor = TakeDensityChange(); factor > 0) TakeDensity(factor);
  TakePointerEvents();
  TakeWindowText();
}

// SDL falls back to its windowless drivers when no display can be opened; those count only
// when asked for by name (tests ask for the offscreen one).
bool OnADisplay() {
  const std::string chosen = SDL_GetCurrentVideoDriver();
  if (chosen != "offscreen" && chosen != "dummy") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && chosen == asked;
}

bool Fail(const std::string& reason) {
  ws.error = reason;
  EndGraphics();
  return false;
}

}  // namespace

const TGraphicsDriver& GL2DDriver() { return kGL2D; }
const TGraphicsDriver& NullDriver() { return kNull; }

void SetGraphicsDriver(const TGraphicsDriver& newDriver, int flags) {
  ws.driver = &newDriver;
  ws.defaultFlags = flags;
}

void SetAppTitle(std::string_view newTitle) { ws.title = newTitle; }
const std::string& AppTitle() { return ws.title; }
const std::string& GraphicsError() { return ws.error; }
std::string VideoDriverName() {
  const char* name = ws.window ? SDL_GetCurrentVideoDriver() : nullptr;
  return name ? name : "";
}
std::string GLDriverName() { return ws.window ? Render::DriverName() : ""; }
bool GraphicsOpen() { return ws.open; }
bool WindowHasFocus() {
  return ws.window && (SDL_GetWindowFlags(ws.window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}
bool WindowShown() {
  constexpr Uint32 kUnseen = SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED;
  return !ws.window || (SDL_GetWindowFlags(ws.window) & kUnseen) == 0;
}

void WaitUntilShown() {
  if (WindowShown()) return;
  PostFocusChange();
  // Waking now and then costs nothing to speak of, and holds even where a signal's close
  // request is only seen by polling.
  constexpr int kWakeMs = 250;
  while (!WindowShown() && !CloseRequestPending()) {
    WaitForEvent(kWakeMs);
    PumpEvents();
  }
  NewInputFrame();
}

void SetShowing(const TShowing& showing) { ws.showing = showing; }
int ShowScale() { return ws.window ? Render::PresentScale() : 1; }
bool FullScreen() {
  return ws.window && (SDL_GetWindowFlags(ws.window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SetFullScreen(bool on) {
  if (!ws.window || on == FullScreen()) return;
  // The desktop's own mode: no mode switch, the screen's size; the picture is placed on it.
  SDL_SetWindowFullscreen(ws.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!on) ResizeWindow(ws.windowScale);
  PlaceOnSurface();
}

int GraphicsWidth() { return ws.open ? ws.width : 0; }
int GraphicsHeight() { return ws.open ? ws.height : 0; }

bool Graphics(int w, int h, int depth, int, int) {
  ws.error.clear();
  ResetDrawState();
  SetClsColor(0, 0, 0);
  if (w < 1 || h < 1)
    return Fail("the size " + std::to_string(w) + " x " + std::to_string(h) + " is empty");
  if (ws.window && ws.driver == &kGL2D && w == ws.width && h == ws.height) {
    SDL_SetWindowTitle(ws.window, ws.title.c_str());
    Cls();
    return true;  // reuse the open window: its context and textures stay valid
  }
  EndGraphics();
  ws.width = w;
  ws.height = h;
  if (ws.driver == &kNull) {
    ws.open = true;
    return true;
  }
  if (std::string reason; !ChooseVideoDriver(reason)) return Fail(reason);
  // A click-to-focus window manager gives the focus and delivers the press together; without
  // this SDL drops that press, and the first click after switching to the program is lost.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Compositions longer than 32 bytes (a sentence of CJK) arrive whole, not cut.
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return Fail(std::string("no display: ") + DisplayName() + " cannot be opened (" +
                SDL_GetError() + ")");
  if (!OnADisplay()) return Fail("no display (neither DISPLAY nor WAYLAND_DISPLAY can be opened)");
  Gl::RequestContext();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  Uint32 windowFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
  if (depth != 0) windowFlags |= SDL_WINDOW_FULLSCREEN;
  // Asked once: on X11 the question takes a connection to the server of its own.
  const double factor = DisplayScaleFactor();
  ws.windowScale = ChosenScale(factor);  // the frame is not known yet: checked again below
  ws.window = SDL_CreateWindow(ws.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               w * ws.windowScale, h * ws.windowScale, windowFlags);
  if (!ws.window) return Fail(std::string("cannot create the window: ") + SDL_GetError());
  ws.context = SDL_GL_CreateContext(ws.window);
  if (!ws.context)
    return Fail(std::string("no ") + Gl::ContextName() + " context: " + SDL_GetError());
  SDL_GL_MakeCurrent(ws.window, ws.context);
  SDL_GL_SetSwapInterval(0);  // where the window system cannot, presenting still works
  ws.swapInterval = 0;
  std::string reason;
  if (!Render::Start(w, h, reason)) return Fail(reason);
  ws.open = true;
  PlaceOnSurface();
  // A window manager that has told the frame's size by now may leave less room than thought.
  if (const int n = ChosenScale(factor); n < ws.windowScale) ResizeWindow(n);
  HearDensityChanges(ws.window);
  if (ws.showing.fullScreen) SetFullScreen(true);
  StartPointerSource();
  SetEventSource(PumpEvents);
  SetKeyLayout(LayoutCharacter);
  // SDL starts with text input on; it is on only while the program asks (a field's focus).
  StartWindowText();
  SetTextSystem(&WindowTextSystem());
  Cls();
  return true;
}

void EndGraphics() {
  Render::Stop();
  Render::SetPresentScale(1);
  HearDensityChanges(nullptr);
  SetEventSource(nullptr);
  SetKeyLayout(nullptr);
  SetTextSystem(nullptr);
  if (ws.context) SDL_GL_DeleteContext(ws.context);
  if (ws.window) SDL_DestroyWindow(ws.window);
  if (ws.window || ws.context) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ws.context = nullptr;
  ws.window = nullptr;
  ws.open = false;
}

bool RestoreGraphicsObjects() {
  if (!ws.open) return false;
  if (std::string reason; !Render::Rebuild(reason)) return Fail(reason);
  return true;
}

void Flip(int sync) {
  NewInputFrame();  // the next frame takes in the events that arrived during this one
  // A context that came back holds none of the renderer's objects. The whole frame is still
  // queued (it was cleared at the last Flip), so it is drawn whole from the new ones.
  if (Gl::ContextRestored() && !RestoreGraphicsObjects()) return;
  Render::Flush();
  if (ws.presentHook) ws.presentHook(ws.presentUser);
  Render::Present();
  if (!ws.window) return;
  // Asking the window system costs a round trip: only when the wish changes.
  if ((sync ? 1 : 0) != ws.swapInterval) SDL_GL_SetSwapInterval(ws.swapInterval = sync ? 1 : 0);
  Gl::Presenting();
  SDL_GL_SwapWindow(ws.window);
  Gl::Presented();
}

void Cls() { Render::Clear(); }
void SetClsColor(int red, int green, int blue) { Render::SetClearColor(red, green, blue); }

void SetPresentHook(PresentHook hook, void* user) {
  ws.presentHook = hook;
  ws.presentUser = user;
}

}  // namespace Platform
