// TGraphicsHandle: opens the program's graphics window, used only through type-level state.
//
// Create sets the title "Varnel", opens a 1024 x 768 double-buffered window, makes magenta
// the mask colour and white the clear colour. ResetCLSColor sets the clear colour back to
// white after shape rendering has cleared with magenta.
#pragma once

class TGraphicsHandle {
 public:
  static int GfxWidth;
  static int GfxHeight;
  static int GfxDepth;
  static int GfxHertz;
  static int GfxFlags;

  static void InitState();

  // Returns 0. Whether the window opened is Platform::GraphicsOpen().
  static int Create();
  static int ResetCLSColor();
};
