#include "Platform/Renderer.h"

#include <algorithm>

#include "Platform/FontAtlas.h"
#include "Platform/RenderQueue.h"

namespace Platform::Render {

namespace {

struct State {
  TBackend* backend = nullptr;
  bool active = false;
  int width = 0, height = 0;
  TPlacement placement;  // its surface {0, 0}: the picture's size times the scale
  std::vector<TSource> retired;
  std::uint8_t glyph[16 * 16 * 4];  // a program glyph's pixels on their way to the GPU
};

State& front = *new State;  // never destroyed, as the store

TBackend& Backend() { return front.backend ? *front.backend : GlBackend(); }

TPlacement Resolved() {
  TPlacement p = front.placement;
  if (p.surface.width <= 0 || p.surface.height <= 0)
    p.surface = {front.width * p.scale, front.height * p.scale};
  return p;
}

// Drawn straight into the window's surface: nothing to place.
bool Straight() { return IsStraight(Resolved(), {front.width, front.height}); }

// Drops the GPU copies the store no longer wants. Without a context there are none.
void ForgetRetired() {
  Store::TakeRetired(front.retired);
  if (front.active)
    for (const TSource& source : front.retired) Backend().Forget(source);
  front.retired.clear();
}

}  // namespace

void UseBackend(TBackend* backend) {
  if (!front.active) front.backend = backend;
}

bool Start(int width, int height, std::string& error) {
  if (!Backend().Start(width, height, error)) return false;
  front.width = width;
  front.height = height;
  Queue::Start(Backend(), width, height);
  if (!Straight()) Backend().Place(Resolved());
  ForgetRetired();
  front.active = true;
  return true;
}

void Stop() {
  if (front.active) Backend().Stop();
  Queue::Stop();
  front.active = false;
}

bool Rebuild(std::string& error) {
  if (!front.active) return true;
  if (Backend().Rebuild(error)) return true;
  Stop();
  return false;
}

bool Active() { return front.active; }
std::string DriverName() { return front.active ? Backend().DriverName() : ""; }
int Width() { return front.active ? front.width : 0; }
int Height() { return front.active ? front.height : 0; }

Texture CreateTexture(int w, int h, const std::uint8_t* rgba, bool filtered) {
  bool fresh = false;
  const Texture texture = Store::Create(w, h, rgba, filtered, fresh);
  ForgetRetired();
  // A texture drawn whole goes to the GPU now, from the pixels at hand.
  if (fresh && front.active && !Store::Banded(texture))
    Backend().Upload({TSource::Whole, texture}, {w, h, filtered, rgba});
  return texture;
}

void ReleaseTexture(Texture texture) {
  if (texture == kAtlas || Store::Users(texture) == 0) return;  // a stale handle is reported
  // Its pixels go with its last user: what is queued with them is drawn first.
  if (Store::Users(texture) == 1 && front.active && Queue::Uses(texture)) Queue::Flush();
  Store::Release(texture);
  ForgetRetired();
}

std::vector<std::uint8_t> TexturePixels(Texture texture) { return Store::Pixels(texture); }
TextureCount CountTextures() { return Store::Count(); }

void Quad(Texture texture, Mode mode, bool exact, float x0, float y0, float x1, float y1, float u0,
          float v0, float u1, float v1, const Tint& tint) {
  if (!Store::Check(texture)) return;
  Queue::Add({x0, y0, x1, y1, u0, v0, u1, v1, tint, texture, mode, exact});
}

void Solid(Mode mode, float x0, float y0, float x1, float y1, const Tint& tint) {
  Queue::Add(SolidQuad(mode, x0, y0, x1, y1, tint));
}

bool GlyphCell(unsigned codePoint, float& u0, float& v0, float& u1, float& v1) {
  return FontAtlas::GlyphCell(codePoint, u0, v0, u1, v1);
}

void ProgramGlyphCell(char32_t code, float& u0, float& v0, float& u1, float& v1) {
  FontAtlas::TCell cell{};
  bool placed = false;
  if (!FontAtlas::ProgramCell(code, cell, placed)) {
    // No room: the quads queued are drawn from the glyphs cached now, whose cells the new
    // ones may then take.
    Queue::Flush();
    FontAtlas::Restart();
    FontAtlas::ProgramCell(code, cell, placed);
  }
  if (placed && front.active) {
    FontAtlas::CellPixels(code, front.glyph);
    Backend().UploadAtlas({cell.x, cell.y, cell.x + cell.width, cell.y + 16}, front.glyph);
  }
  FontAtlas::Coordinates(cell, u0, v0, u1, v1);
}

void SetClip(int x0, int y0, int x1, int y1) {
  const TRect clip{x0, y0, x1, y1};
  Queue::SetClip(&clip);
}
void NoClip() { Queue::SetClip(nullptr); }

void SetClearColor(int red, int green, int blue) {
  const int rgb[3] = {red, green, blue};
  Queue::SetClearColor(rgb);
}

void GetClearColor(int& red, int& green, int& blue) {
  const int* rgb = Queue::ClearColor();
  red = rgb[0], green = rgb[1], blue = rgb[2];
}

void Clear() { Queue::Clear(); }
void Flush() { Queue::Flush(); }

void Present() {
  if (front.active) Backend().Present();
}

void SetPresentScale(int scale) {
  SetPresentPlacement({std::clamp(scale, 1, SCALE_MAX), 0, 0, {}});
}

void SetPresentPlacement(const TPlacement& placement) {
  const bool wasStraight = Straight();
  front.placement = placement;
  front.placement.scale = std::clamp(placement.scale, 1, SCALE_MAX);
  if (front.active && !(wasStraight && Straight())) Backend().Place(Resolved());
}

int PresentScale() { return front.placement.scale; }
TPlacement PresentPlacement() { return Resolved(); }

void ReadSurface(int x, int y, int w, int h, std::uint8_t* rgba, int pitch) {
  if (front.active && w > 0 && h > 0) Backend().ReadSurface({x, y, x + w, y + h}, rgba, pitch);
}

void ReadPixels(int x, int y, int w, int h, std::uint8_t* rgba, int pitch) {
  Queue::Read({x, y, x + w, y + h}, rgba, pitch);
}

}  // namespace Platform::Render
