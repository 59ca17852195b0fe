#include "Class/Interface/UIShape.h"

#include <algorithm>

#include "Class/TGraphicsHandle.h"
#include "Function/GenRgb.h"
#include "Platform/Draw.h"
#include "Platform/Graphics.h"
#include "Platform/Pixmap.h"

using namespace Platform;

namespace UIShape {

void BeginLook() {
  SetClsColor(255, 0, 255);
  Cls();
}

void EndLook() {
  TGraphicsHandle::ResetCLSColor();
  Cls();
}

Ref<TImage> Gradient(int top, int bottom) {
  Ref<TPixmap> pixmap = CreatePixmap(1, 2, PF_I8, 4);
  WritePixel(pixmap, 0, 0, GenRgb(top, top, top, 255));
  WritePixel(pixmap, 0, 1, GenRgb(bottom, bottom, bottom, 255));
  return LoadImage(pixmap, -1);
}

void ClipCorners(int X, int Y, int W, int H) {
  SetColor(255, 0, 255);
  Plot(X, Y);
  Plot(X, Y + H - 1);
  Plot(X + W - 1, Y);
  Plot(X + W - 1, Y + H - 1);
  SetColor(255, 255, 255);
}

Ref<TImage> Capture(int W, int H) {
  // Only the back buffer's part: past it everything reads as the key colour and would be
  // transparent, and a look of any Int size must not become a pixmap or texture that large.
  W = std::min(W, GraphicsWidth());
  H = std::min(H, GraphicsHeight());
  return LoadImage(ColorKeyPixmap(GrabPixmap(0, 0, W, H), 255, 0, 255), -1);
}

}  // namespace UIShape
