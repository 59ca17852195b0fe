// Immediate 2D drawing on the back buffer, and reading it back.
//
// Coordinates are pixels, origin at the top left, y downwards, offset by the drawing origin;
// a rectangle (x, y, w, h) covers columns x to x + w - 1 and rows y to y + h - 1. The
// current colour tints (multiplies) everything drawn, and is stored as given: GetColor
// returns exactly what SetColor got, and each component is clamped to 0..255 only when
// drawing. MASKBLEND draws opaquely and skips image and glyph pixels whose alpha is below
// one half; ALPHABLEND blends source-over by the current alpha times the pixel's alpha.
// Defaults when graphics open: colour white, alpha 1, MASKBLEND, origin (0, 0), mask colour
// black (the mask colour is the images', see Image.h).
#pragma once

#include <string_view>

#include "Platform/Image.h"
#include "Platform/Pixmap.h"

namespace Platform {

constexpr int MASKBLEND = 1;
constexpr int ALPHABLEND = 3;

void SetColor(int red, int green, int blue);
void GetColor(int& red, int& green, int& blue);
// Opacity 0..1 for ALPHABLEND (values outside are clamped when drawing).
void SetAlpha(float alpha);
float GetAlpha();
// MASKBLEND or ALPHABLEND; other values are ignored.
void SetBlend(int blend);
int GetBlend();
void SetOrigin(float x, float y);
void GetOrigin(float& x, float& y);
// Cuts everything drawn from now on to the rectangle (x, y, w, h) of the back buffer, in
// absolute pixels (the origin does not apply); nothing is drawn while w or h is below 1.
// NoClip lets drawing reach the whole back buffer again, as when graphics open.
void SetClip(int x, int y, int w, int h);
void NoClip();
// Whether a clip is set, and then its rectangle as SetClip got it; without one, false and
// the rectangle untouched. Drawing steps that clip for themselves put the caller's back.
bool GetClip(int& x, int& y, int& w, int& h);
// Puts colour, alpha, blend, origin, clip and mask colour back to their defaults.
void ResetDrawState();

// Sets the one pixel at (x, y).
void Plot(float x, float y);
// Sets every pixel from (x, y) to (x2, y2), both ends included unless drawLastPixel is
// false; the same pixels whichever end comes first.
void DrawLine(float x, float y, float x2, float y2, bool drawLastPixel = true);
// Draws text in the built-in 8 x 16 font, first cell's top-left at (x, y). Text is UTF-8;
// characters the font lacks take their cell and draw nothing.
void DrawText(std::string_view text, float x, float y);
int TextWidth(std::string_view text);   // 8 per character
int TextHeight(std::string_view text);  // 16
// Draws the image at its natural size, top-left at (x, y). A Null image draws nothing.
void DrawImage(const Ref<TImage>& image, float x, float y, int frame = 0);
// Draws the image stretched to w x h (fractional sizes allowed), top-left at (x, y).
void DrawImageRect(const Ref<TImage>& image, float x, float y, float w, float h, int frame = 0);
// Draws the part of the image that `part` names (a frame of a sprite sheet) stretched to w x h,
// top-left at (x, y): at w = part.w * n, h = part.h * n it is the part at scale n. A part that
// is empty or reaches outside the image draws nothing. A filtered image blends the part's edge
// pixels with their neighbours outside it when scaled; sheets drawn filtered leave a
// transparent pixel between frames, pixel art is drawn from an unfiltered image.
void DrawImagePart(const Ref<TImage>& image, float x, float y, float w, float h,
                   const TPixelRect& part);

// A new RGBA pixmap of the back buffer's rectangle in absolute pixels (the origin does not
// apply), top row first. Pixels outside the back buffer read as the clear colour. Null when
// w or h is below 1.
Ref<TPixmap> GrabPixmap(int x, int y, int w, int h);

}  // namespace Platform
