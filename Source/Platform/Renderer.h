// The batched OpenGL renderer behind Draw.h, Image.h and Graphics.h (internal to the
// platform; it knows none of them).
//
// Every drawing call becomes textured, tinted quads in one batch. The batch reaches GL only
// when flushed, for named reasons: the frame is presented, a read-back needs the pixels,
// the batch is full, or a texture that queued quads use is released. At the flush, the whole
// batch is known: what later opaque quads hide is left out (see Quad), and runs of quads
// with the same texture, mode and sampling become one draw call each. A clear drops
// what is queued (it would be covered). Without an active context every call is accepted
// and nothing is drawn. Textures are owned here and named by opaque handles: their pixels
// live in main memory (rows that textures of one width share, held once), and GL holds a copy
// while a context is active, so that every GL object can be made again after the context
// lost it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Render {

struct Tint {
  float r, g, b, a;  // 0..1
};

// How a quad's pixels reach the back buffer.
enum class Mode : std::uint8_t {
  Opaque,  // every pixel written, alpha ignored: for texels of alpha 1
  Mask,    // opaque where the texel's alpha is at least one half, nothing elsewhere
  Alpha,   // blended source-over by the tint's alpha times the texel's alpha
};

// An opaque texture handle; kAtlas names the built-in font atlas.
using Texture = std::uint32_t;
constexpr Texture kAtlas = 0;

// Creates the GL objects for the current context; false with a reason when unusable.
bool Start(int width, int height, std::string& error);
// Forgets the GL objects (the context is going away); textures keep their pixels.
void Stop();
// Deletes every GL object and makes them all again from main memory, for a context that lost
// them (or seems to have): shaders, buffers, the font atlas; textures upload again when next
// drawn. What is queued stays queued. False with a reason, and stopped, when GL is unusable.
bool Rebuild(std::string& error);
bool Active();
// The GL driver's name for itself (GL_RENDERER, "llvmpipe (LLVM 15.0.6, 256 bits)", ...)
// while active, else "".
std::string DriverName();
// The back buffer's size while active, else 0.
int Width();
int Height();

// A new texture of w x h RGBA pixels (top row first); filtered ones are sampled bilinearly,
// others take the nearest texel. Edges are clamped.
Texture CreateTexture(int w, int h, const std::uint8_t* rgba, bool filtered);
void ReleaseTexture(Texture texture);
// The texture's pixels, as given to CreateTexture.
std::vector<std::uint8_t> TexturePixels(Texture texture);
// The textures in use now (the atlas aside), the references to them and their pixels' bytes.
struct TextureCount {
  std::int64_t textures, users, bytes;
};
TextureCount CountTextures();

// A quad from (x0, y0) to (x1, y1) in pixels, with texture coordinates (u0, v0) to (u1, v1).
// An exact quad lies on whole pixels with one texel per pixel (or one colour): with the fast
// paths on (RenderStats.h) it is sampled nearest and may be cut into its visible parts, and
// an exact Opaque quad hides what was queued under it.
void Quad(Texture texture, Mode mode, bool exact, float x0, float y0, float x1, float y1, float u0,
          float v0, float u1, float v1, const Tint& tint);
// A quad of solid colour (the atlas's white cell), on whole pixels.
void Solid(Mode mode, float x0, float y0, float x1, float y1, const Tint& tint);
// The atlas texture coordinates of a glyph; false when the font lacks it.
bool GlyphCell(unsigned codePoint, float& u0, float& v0, float& u1, float& v1);

// The colour Clear fills with, stored as given (clamped when clearing).
void SetClearColor(int red, int green, int blue);
void GetClearColor(int& red, int& green, int& blue);
// Fills the whole back buffer with the clear colour, dropping the quads queued so far.
void Clear();
void Flush();
// Hands the commands issued so far to the driver. A present does so by itself only on a
// window-system surface; the offscreen driver's swap does nothing, and without this the
// driver would keep every frame's commands and buffers queued, growing without end.
void Submit();
// Reads the rectangle, which must lie inside the back buffer, top row first, as RGBA, with
// `pitch` bytes from one row to the next.
void ReadPixels(int x, int y, int w, int h, std::uint8_t* rgba, int pitch);

}  // namespace Platform::Render
