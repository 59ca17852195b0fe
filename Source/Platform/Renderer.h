// The batched OpenGL renderer behind Draw.h and Graphics.h (internal to the platform).
//
// Every drawing call becomes one textured, tinted quad appended to a single vertex batch.
// A run of quads with the same texture and blend mode forms one command; a new command
// starts only when either changes. The batch reaches GL only when flushed, for named
// reasons: Flip presents, a read-back needs the pixels, the batch is full, or a texture
// that queued quads use is released. A clear drops what is queued (it would be covered).
// Without an active context every call is accepted and nothing is drawn.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Image.h"

namespace Platform::Render {

struct Tint {
  float r, g, b, a;  // 0..1
};

// Creates the GL objects for the current context; false with a reason when unusable.
bool Start(int width, int height, std::string& error);
// Forgets the GL objects (the context is going away); images remake their textures.
void Stop();
bool Active();

// A quad from (x0, y0) to (x1, y1) in pixels. image nullptr draws from the font atlas.
void Quad(const TImage* image, int blend, float x0, float y0, float x1, float y1, float u0,
          float v0, float u1, float v1, const Tint& tint);
// A quad of solid colour (the atlas's white cell).
void Solid(int blend, float x0, float y0, float x1, float y1, const Tint& tint);
// The atlas texture coordinates of a glyph; false when the font lacks it.
bool GlyphCell(unsigned codePoint, float& u0, float& v0, float& u1, float& v1);

// Fills the whole back buffer with the colour, dropping the quads queued so far.
void Clear(int red, int green, int blue);
void Flush();
// Hands the commands issued so far to the driver. A present does so by itself only on a
// window-system surface; the offscreen driver's swap does nothing, and without this the
// driver would keep every frame's commands and buffers queued, growing without end.
void Submit();
// Reads the rectangle, which must lie inside the back buffer, top row first, as RGBA.
void ReadPixels(int x, int y, int w, int h, std::uint8_t* rgba);
void ReleaseTexture(unsigned texture, unsigned session);

}  // namespace Platform::Render

namespace Platform {
// Puts colour, alpha, blend, origin and mask colour back to their defaults (Draw.cpp).
void ResetDrawState();
}  // namespace Platform
