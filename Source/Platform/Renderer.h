// The renderer behind Draw.h, Image.h and Graphics.h (internal to the platform; it knows none
// of them), in three rooms joined here: the texture store (TextureStore.h: pixels in main
// memory, handles that catch their own staleness), the queue (RenderQueue.h: culling, bands,
// clipping, batching, flushes for named reasons) and a backend (RenderBackend.h: GL objects,
// uploads, drawing, read-back, presenting).
//
// Every drawing call becomes textured, tinted quads in one batch, drawn at the next flush.
// Without an active context every call is accepted and nothing is drawn; textures keep their
// pixels, and every GPU object can be made again from main memory after a context lost it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/RenderBackend.h"

namespace Platform::Render {

// The backend that Start uses from now on (nullptr: the GL backend); tests record with theirs.
// Only while stopped.
void UseBackend(TBackend* backend);
// Starts drawing into a target of width x height on the current context; false with a reason
// when unusable.
bool Start(int width, int height, std::string& error);
// Forgets the GPU objects (the context is going away); textures keep their pixels.
void Stop();
// Deletes every GPU object and makes them all again from main memory, for a context that lost
// them (or seems to have); textures upload again when next drawn. What is queued stays
// queued. False with a reason, and stopped, when the backend is unusable.
bool Rebuild(std::string& error);
bool Active();
// The GL driver's name for itself (GL_RENDERER, "llvmpipe (LLVM 15.0.6, 256 bits)", ...)
// while active, else "".
std::string DriverName();
// The target's size while active, else 0.
int Width();
int Height();

// A new texture of w x h RGBA pixels (top row first); filtered ones are sampled bilinearly,
// others take the nearest texel. Edges are clamped.
Texture CreateTexture(int w, int h, const std::uint8_t* rgba, bool filtered);
void ReleaseTexture(Texture texture);
// The texture's pixels, as given to CreateTexture.
std::vector<std::uint8_t> TexturePixels(Texture texture);
TextureCount CountTextures();

// A quad from (x0, y0) to (x1, y1) in pixels, with texture coordinates (u0, v0) to (u1, v1).
// An exact quad lies on whole pixels with one texel per pixel (or one colour): with the fast
// paths on (RenderStats.h) it is sampled nearest and may be cut into its visible parts, and
// an exact Opaque quad hides what was queued under it. A stale texture draws nothing.
void Quad(Texture texture, Mode mode, bool exact, float x0, float y0, float x1, float y1, float u0,
          float v0, float u1, float v1, const Tint& tint);
// A quad of solid colour (the atlas's white cell), on whole pixels.
void Solid(Mode mode, float x0, float y0, float x1, float y1, const Tint& tint);
// The atlas texture coordinates of a glyph; false when the font lacks it.
bool GlyphCell(unsigned codePoint, float& u0, float& v0, float& u1, float& v1);
// The atlas texture coordinates that draw a code point of the program's text: its glyph's
// (placed in the atlas, and sent to the GPU, the first time it is drawn), or the replacement
// box's when the font has none. A glyph that finds the atlas's cache full has what is queued
// drawn first, and the cache starts again (FontAtlas.h).
void ProgramGlyphCell(char32_t code, float& u0, float& v0, float& u1, float& v1);
// Cuts the quads drawn from now on to the rectangle of pixels [x0, x1) x [y0, y1) of the
// target; NoClip lets them reach all of it again.
void SetClip(int x0, int y0, int x1, int y1);
void NoClip();

// The colour Clear fills with, stored as given (clamped when clearing).
void SetClearColor(int red, int green, int blue);
void GetClearColor(int& red, int& green, int& blue);
// Fills the whole target with the clear colour, dropping the quads queued so far.
void Clear();
void Flush();
// Shows the picture on the window's surface, scaled by the present scale, and hands the
// driver the commands issued so far (without it the offscreen driver, whose swap does
// nothing, would keep every frame's commands queued). The window system's swap follows.
void Present();
// From now on the picture is drawn into a target of its own of the same size and shown with
// each pixel an n x n block (nearest) on a surface of the picture's size times n; 1 (the
// start): drawn straight on the window's surface. What is drawn and read back is the same at
// every scale.
void SetPresentScale(int scale);
// The same, placed anywhere on a surface of any size, the rest of it black (full screen);
// a surface of {0, 0} is the picture's size times the scale.
void SetPresentPlacement(const TPlacement& placement);
int PresentScale();
// The placement in force, its surface's size filled in.
TPlacement PresentPlacement();
// Reads a rectangle of the window's surface as the last Present left it, as ReadPixels does,
// in the surface's pixels (the placement's surface).
void ReadSurface(int x, int y, int w, int h, std::uint8_t* rgba, int pitch);
// Reads the rectangle, which must lie inside the target, top row first, as RGBA, with
// `pitch` bytes from one row to the next.
void ReadPixels(int x, int y, int w, int h, std::uint8_t* rgba, int pitch);

}  // namespace Platform::Render
