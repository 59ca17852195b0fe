#include "Class/TGraphicsHandle.h"

#include "Platform/Draw.h"
#include "Platform/Graphics.h"

int TGraphicsHandle::GfxWidth;
int TGraphicsHandle::GfxHeight;
int TGraphicsHandle::GfxDepth;
int TGraphicsHandle::GfxHertz;
int TGraphicsHandle::GfxFlags;

void TGraphicsHandle::InitState() { GfxWidth = GfxHeight = GfxDepth = GfxHertz = GfxFlags = 0; }

int TGraphicsHandle::Create() {
  using namespace Platform;
  SetAppTitle("Varnel");  // before Graphics: the window takes its caption when it opens
  GfxWidth = 1024;
  GfxHeight = 768;
  GfxDepth = 0;
  GfxHertz = 60;
  GfxFlags = 0;
  SetGraphicsDriver(GL2DDriver(), GRAPHICS_BACKBUFFER);
  if (!Graphics(GfxWidth, GfxHeight, GfxDepth, GfxHertz, GfxFlags)) return 0;
  SetMaskColor(255, 0, 255);
  SetClsColor(255, 255, 255);  // after Graphics: new graphics start with black
  return 0;
}

int TGraphicsHandle::ResetCLSColor() {
  Platform::SetClsColor(255, 255, 255);
  return 0;
}
