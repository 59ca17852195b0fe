// What the render queue hands a backend, and the few calls it makes of one (internal to the
// platform). The GL backend draws; a recording backend (tests/support) keeps what it is given,
// so that culling, bands, clipping and batching are tested without a GPU.
//
// A backend draws into a target of the picture's size, top row first: the window's surface,
// or a target of its own that it presents scaled by a whole number. It owns the GPU copies of
// textures: it makes them from the store (TSource) when first drawn and drops them when told.
// Everything it holds on a GPU can be made again from main memory after the context lost it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Coverage.h"
#include "Platform/Scale.h"
#include "Platform/TextureStore.h"

namespace Platform::Render {

struct Tint {
  float r, g, b, a;  // 0..1
};

// How a quad's pixels reach the target: the renderer's blend modes, and one shading more.
enum class Mode : std::uint8_t {
  Opaque,  // every pixel written, alpha ignored: for texels of alpha 1
  Mask,    // opaque where the texel's alpha is at least one half, nothing elsewhere
  Alpha,   // blended source-over by the tint's alpha times the texel's alpha
};
// The shadings a command names: the three modes, then opaque texels copied untinted.
constexpr int kShadings = 4;
constexpr int kUntinted = 3;

struct TVertex {
  float x, y, u, v;
  Tint tint;
};

// A run of quads (four vertices each, from firstQuad on) drawn with one source, shading and
// sampling, cut to `clip` when `clipped`.
struct TCommand {
  TSource source;
  int shading;
  bool nearest;  // else the source's own sampling
  bool clipped;
  TRect clip;
  int firstQuad, quadCount;
};

class TBackend {
 public:
  virtual ~TBackend() = default;
  // Makes the objects for a target of width x height on the current context; false with
  // a reason when unusable.
  virtual bool Start(int width, int height, std::string& error) = 0;
  // Forgets every object: the context is going away, or lost them (Rebuild follows).
  virtual void Stop() = 0;
  // Deletes whatever objects are left and makes them again; false with a reason.
  virtual bool Rebuild(std::string& error) = 0;
  virtual std::string DriverName() = 0;
  // Fills the target with a colour (0..255 a channel, clamped).
  virtual void Clear(const int rgb[3]) = 0;
  // Draws the commands, in order, from the vertices.
  virtual void Draw(const std::vector<TVertex>& vertices,
                    const std::vector<TCommand>& commands) = 0;
  // Makes the source's GPU copy now, from these pixels (a texture's own at its creation).
  virtual void Upload(const TSource& source, const TSourcePixels& pixels) = 0;
  // Drops the source's GPU copy, if it has one.
  virtual void Forget(const TSource& source) = 0;
  // Writes a rectangle of the atlas's GPU copy (a glyph placed in it since the copy was
  // made) from rect's width x height RGBA pixels, top row first. Without the copy (stopped),
  // nothing: the next copy is made from the atlas's pixels whole, the glyph with them.
  virtual void UploadAtlas(const TRect& rect, const std::uint8_t* rgba) = 0;
  // Reads a rectangle inside the target, top row first, RGBA, `pitch` bytes a row.
  virtual void Read(const TRect& rect, std::uint8_t* rgba, int pitch) = 0;
  // From now on draws into a target of its own, shown at Present where the placement says
  // (each pixel an n x n block, nearest; the rest of the surface black); a placement of scale
  // 1 at (0, 0) on a surface of the picture's size: straight into the window's surface, as at
  // the start. The surface's size is always given.
  virtual void Place(const TPlacement& placement) = 0;
  // Shows the picture on the window's surface as placed and hands the driver what was
  // issued; the window system's swap follows.
  virtual void Present() = 0;
  // Reads a rectangle of the window's surface as Present left it (tests of the scaled picture).
  virtual void ReadSurface(const TRect& rect, std::uint8_t* rgba, int pitch) = 0;
};

// The GL backend, the one the program draws with.
TBackend& GlBackend();

}  // namespace Platform::Render
