// The graphics window: opening it, presenting, clearing, and its size.
//
// One window at a time, with an OpenGL 3.3 core context; all drawing goes to its back
// buffer, which Flip presents. Opening graphics resets the drawing state (see Draw.h) and
// the clear colour (black). Opening again while open keeps the window and context and
// resets the state, so a test process can start the program several times. Without open
// graphics, drawing calls do nothing and GrabPixmap reads the clear colour.
#pragma once

#include <string>
#include <string_view>

namespace Platform {

constexpr int GRAPHICS_BACKBUFFER = 2;

// The graphics driver: what Graphics opens. There is one, OpenGL based.
struct TGraphicsDriver {
  const char* Name;
};
const TGraphicsDriver& GL2DDriver();
// Opens graphics of the requested size with no window: drawing is discarded and GrabPixmap
// reads the clear colour. For running the program's logic without a display.
const TGraphicsDriver& NullDriver();
// Makes the driver the one that opens graphics; defaultFlags are Or-ed into later flags.
void SetGraphicsDriver(const TGraphicsDriver& driver, int defaultFlags);

// The caption of graphics windows opened afterwards.
void SetAppTitle(std::string_view title);
const std::string& AppTitle();

// Opens a centred, non-resizable window whose client area is width x height pixels
// (depth 0: a window on the desktop). Returns false when it cannot, with the reason in
// GraphicsError(); nothing is open then.
bool Graphics(int width, int height, int depth = 0, int hertz = 60, int flags = 0);
const std::string& GraphicsError();
// The window system's driver that graphics opened on ("x11", "offscreen", ...), or "" when
// no window is open.
std::string VideoDriverName();
// The GL driver that draws ("llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", a GPU's name),
// or "" when no window is open.
std::string GLDriverName();
bool GraphicsOpen();
// Whether the window has the input focus, as of the last events taken in.
bool WindowHasFocus();
// Whether the window system shows the window: false while it is minimized or hidden (a page
// the browser hides). A covered window counts as shown (SDL cannot tell); so does every
// windowless or offscreen run, where nothing is ever hidden.
bool WindowShown();
// Returns once the window is shown again or closing was requested (a close box, SIGINT,
// SIGTERM), and at once when it is shown. Meanwhile it draws nothing and sleeps on the window
// system's events, taking them in as frames do. A press held when the window went away is let
// go, as when the focus leaves, so that no drag follows the pointer's travel meanwhile.
void WaitUntilShown();
// Closes the window and its context (images made their textures again when next drawn).
void EndGraphics();
// Makes every GPU object again from what main memory keeps (shaders, buffers, the font, every
// image's texture), for a context that lost them, as a browser's does when it resets its GPU
// process. Call it between frames; drawing state, images and the frame go on unchanged.
// False, with the reason in GraphicsError() and graphics closed, when GL cannot be used.
bool RestoreGraphicsObjects();

// How windows opened from now on show the picture: at a whole-number scale n, each pixel an
// n x n block (0: the display's, see Scale.h: the nearest whole number to its scale factor,
// lowered until the window fits the display), and whether they open full screen. What is
// drawn, read back and pointed at stays the picture's own size at every n.
struct TShowing {
  int scale = 0;
  bool fullScreen = false;
};
void SetShowing(const TShowing& showing);
// The scale the picture is shown at now: the window's n, or in full screen the largest whole
// number at which it fits the screen; 1 without a window.
int ShowScale();
// Full screen on the desktop's own mode, the picture centred on black; out of it, the window
// again at its n. Also switched by the full-screen key (F11; Alt+Enter on Windows).
bool FullScreen();
void SetFullScreen(bool on);

int GraphicsWidth();
int GraphicsHeight();

// Presents the back buffer; sync 0 does not wait for the vertical retrace.
void Flip(int sync);
// Fills the back buffer with the clear colour.
void Cls();
void SetClsColor(int red, int green, int blue);

// Called by Flip just before it presents, with the frame complete in the back buffer (for
// capturing frames); nullptr for none.
using PresentHook = void (*)(void* user);
void SetPresentHook(PresentHook hook, void* user);

}  // namespace Platform
