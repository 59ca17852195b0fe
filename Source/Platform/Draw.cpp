#include "Platform/Draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Platform/DrawingState.h"
#include "Platform/RenderStats.h"
#include "Platform/Renderer.h"

namespace Platform {

namespace {

struct DrawState {
  int red = 255, green = 255, blue = 255;
  float alpha = 1.0f;
  int blend = MASKBLEND;
  float originX = 0, originY = 0;
};

DrawState state;

Render::Mode CurrentMode() {
  return state.blend == ALPHABLEND ? Render::Mode::Alpha : Render::Mode::Mask;
}

// The tint written into each vertex: the stored colour clamped, and the alpha that applies.
Render::Tint CurrentTint() {
  auto unit = [](int c) { return static_cast<float>(std::clamp(c, 0, 255)) / 255.0f; };
  const float alpha = state.blend == ALPHABLEND ? std::clamp(state.alpha, 0.0f, 1.0f) : 1.0f;
  return {unit(state.red), unit(state.green), unit(state.blue), alpha};
}

// The mode for pixels of alpha 0 or 1 only, drawn with `tint`: in mask mode, or blended at
// full opacity, they need neither blending nor discarding, so they may be drawn opaquely.
Render::Mode ModeForBinaryAlpha(const Render::Tint& tint) {
  return FastPaths() && tint.a >= 1.0f ? Render::Mode::Opaque : CurrentMode();
}

bool Whole(float v) { return v == std::floor(v); }

// Pixel coordinates are kept within a range where integer line arithmetic cannot overflow.
constexpr double kFar = 1 << 30;

std::int64_t PixelOf(float v) {
  return static_cast<std::int64_t>(std::floor(std::clamp<double>(v, -kFar, kFar)));
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Sets the pixels of the line from (a0, b0) to (a1, b1), given canonically (major axis a
// increasing, so both directions set the same pixels), for a from `from` to `to` only.
// Consecutive pixels on the same minor coordinate become one quad.
void LineSpans(bool steep, std::int64_t a0, std::int64_t b0, std::int64_t a1, std::int64_t b1,
               std::int64_t from, std::int64_t to, const Render::Tint& tint) {
  const Render::Mode mode = ModeForBinaryAlpha(tint);  // a solid colour's alpha is 1
  const std::int64_t limitA = steep ? Render::Height() : Render::Width();
  const std::int64_t limitB = steep ? Render::Width() : Render::Height();
  const std::int64_t da = a1 - a0, db = b1 - b0;
  auto minorAt = [&](std::int64_t a) {
    return da == 0 ? b0 : b0 + FloorDiv(2 * (a - a0) * db + da, 2 * da);  // rounded half up
  };
  auto emit = [&](std::int64_t start, std::int64_t end, std::int64_t b) {
    if (b < 0 || b >= limitB) return;
    const float f = float(start), t = float(end + 1), m0 = float(b), m1 = float(b + 1);
    if (steep)
      Render::Solid(mode, m0, f, m1, t, tint);
    else
      Render::Solid(mode, f, m0, t, m1, tint);
  };
  const std::int64_t first = std::max<std::int64_t>(from, 0);
  const std::int64_t last = std::min<std::int64_t>(to, limitA - 1);
  if (first > last) return;
  std::int64_t runStart = first, runMinor = minorAt(first);
  for (std::int64_t a = first + 1; a <= last; ++a) {
    const std::int64_t b = minorAt(a);
    if (b == runMinor) continue;
    emit(runStart, a - 1, runMinor);
    runStart = a;
    runMinor = b;
  }
  emit(runStart, last, runMinor);
}

// UTF-8 decoding that never fails: a malformed byte is one character of its own.
unsigned NextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned c = byte(i);
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (c >= 0xF8 || i + extra >= text.size()) extra = 0;
  unsigned code = extra ? c & (0x3F >> extra) : c;
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      extra = 0;
      code = c;
      break;
    }
    code = code << 6 | (byte(i + k) & 0x3F);
  }
  i += 1 + extra;
  return code;
}

}  // namespace

namespace Drawing {
Render::Mode Mode() { return CurrentMode(); }
Render::Tint Tint() { return CurrentTint(); }
}  // namespace Drawing

namespace {
// The clip as SetClip got it, for GetClip: the renderer keeps only its clamped edges.
struct ClipState {
  bool set = false;
  int x = 0, y = 0, w = 0, h = 0;
};
ClipState clipState;
}  // namespace

void SetClip(int x, int y, int w, int h) {
  clipState = {true, x, y, w, h};
  // Far beyond the back buffer is as good as its edge, and keeps x + w within an int.
  const auto edge = [](long long v) { return int(std::clamp(v, -(1ll << 30), 1ll << 30)); };
  Render::SetClip(edge(x), edge(y), edge(std::max(0ll, (long long)w) + x),
                  edge(std::max(0ll, (long long)h) + y));
}

void NoClip() {
  clipState.set = false;
  Render::NoClip();
}

bool GetClip(int& x, int& y, int& w, int& h) {
  if (!clipState.set) return false;
  x = clipState.x;
  y = clipState.y;
  w = clipState.w;
  h = clipState.h;
  return true;
}

void ResetDrawState() {
  state = DrawState{};
  NoClip();
  SetMaskColor(0, 0, 0);
}

void SetColor(int red, int green, int blue) {
  state.red = red;
  state.green = green;
  state.blue = blue;
}

void GetColor(int& red, int& green, int& blue) {
  red = state.red;
  green = state.green;
  blue = state.blue;
}

void SetAlpha(float alpha) { state.alpha = alpha; }
float GetAlpha() { return state.alpha; }

void SetBlend(int blend) {
  if (blend == MASKBLEND || blend == ALPHABLEND) state.blend = blend;
}
int GetBlend() { return state.blend; }

void SetOrigin(float x, float y) {
  state.originX = x;
  state.originY = y;
}

void GetOrigin(float& x, float& y) {
  x = state.originX;
  y = state.originY;
}

void Plot(float x, float y) { DrawLine(x, y, x, y, true); }

void DrawLine(float x, float y, float x2, float y2, bool drawLastPixel) {
  if (!Render::Active()) return;
  const float ox = state.originX, oy = state.originY;
  if (!std::isfinite(x + ox) || !std::isfinite(y + oy) || !std::isfinite(x2 + ox) ||
      !std::isfinite(y2 + oy))
    return;
  std::int64_t px0 = PixelOf(x + ox), py0 = PixelOf(y + oy);
  std::int64_t px1 = PixelOf(x2 + ox), py1 = PixelOf(y2 + oy);
  if (!drawLastPixel && px0 == px1 && py0 == py1) return;
  const bool steep = std::llabs(py1 - py0) > std::llabs(px1 - px0);
  std::int64_t a0 = steep ? py0 : px0, b0 = steep ? px0 : py0;
  std::int64_t a1 = steep ? py1 : px1, b1 = steep ? px1 : py1;
  // Without the last pixel, the range along the major axis loses that end.
  std::int64_t from = a0, to = a1;
  if (!drawLastPixel) to += a1 > a0 ? -1 : 1;
  if (a0 > a1) {
    std::swap(a0, a1);
    std::swap(b0, b1);
    std::swap(from, to);
  }
  LineSpans(steep, a0, b0, a1, b1, from, to, CurrentTint());
}

void DrawText(std::string_view text, float x, float y) {
  if (!Render::Active()) return;
  const Render::Tint tint = CurrentTint();
  const float top = y + state.originY;
  float left = x + state.originX;
  if (top >= Render::Height() || top + 16 <= 0) return;
  const bool exact = Whole(left) && Whole(top);
  for (std::size_t i = 0; i < text.size(); left += 8) {
    const unsigned code = NextCodePoint(text, i);
    if (left >= Render::Width()) break;
    float u0, v0, u1, v1;
    if (left + 8 > 0 && Render::GlyphCell(code, u0, v0, u1, v1))
      Render::Quad(Render::kAtlas, CurrentMode(), exact, left, top, left + 8, top + 16, u0, v0, u1,
                   v1, tint);
  }
}

int TextWidth(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) NextCodePoint(text, i);
  return 8 * count;
}

int TextHeight(std::string_view) { return 16; }

void DrawImage(const Ref<TImage>& image, float x, float y, int frame) {
  if (image) DrawImageRect(image, x, y, float(image->Width()), float(image->Height()), frame);
}

namespace {
// Where an image drawn w x h at (x, y) lands on the back buffer, the origin applied; false when
// nothing of it could show.
bool PlaceImage(const Ref<TImage>& image, float x, float y, float w, float h, float& x0,
                float& y0) {
  if (!image || !Render::Active() || !(w > 0) || !(h > 0)) return false;
  x0 = x + state.originX;
  y0 = y + state.originY;
  if (!std::isfinite(x0 + w) || !std::isfinite(y0 + h)) return false;
  return !(x0 >= Render::Width() || y0 >= Render::Height() || x0 + w <= 0 || y0 + h <= 0);
}
}  // namespace

void DrawImageRect(const Ref<TImage>& image, float x, float y, float w, float h, int) {
  float x0, y0;
  if (!PlaceImage(image, x, y, w, h, x0, y0)) return;
  const Render::Tint tint = CurrentTint();
  const bool exact = w == image->Width() && h == image->Height() && Whole(x0) && Whole(y0);
  const Render::Mode binary = ModeForBinaryAlpha(tint);
  if (exact && binary == Render::Mode::Opaque && image->HasOpaqueRects()) {
    for (const TPixelRect& r : image->OpaqueRects())
      Render::Quad(image->Texture(), binary, true, x0 + r.x, y0 + r.y, x0 + r.x + r.w,
                   y0 + r.y + r.h, float(r.x) / w, float(r.y) / h, float(r.x + r.w) / w,
                   float(r.y + r.h) / h, tint);
    return;
  }
  // An opaque image needs no mask even when stretched.
  const Render::Mode mode = image->Opaque() ? binary : CurrentMode();
  Render::Quad(image->Texture(), mode, exact, x0, y0, x0 + w, y0 + h, 0, 0, 1, 1, tint);
}

void DrawImagePart(const Ref<TImage>& image, float x, float y, float w, float h,
                   const TPixelRect& part) {
  float x0, y0;
  if (!PlaceImage(image, x, y, w, h, x0, y0)) return;
  const int iw = image->Width(), ih = image->Height();
  // In 64 bits: a part's far edge may lie beyond the Int range.
  if (part.w < 1 || part.h < 1 || part.x < 0 || part.y < 0 || 0ll + part.x + part.w > iw ||
      0ll + part.y + part.h > ih)
    return;
  const Render::Tint tint = CurrentTint();
  const bool exact = w == part.w && h == part.h && Whole(x0) && Whole(y0);
  const Render::Mode mode = image->Opaque() ? ModeForBinaryAlpha(tint) : CurrentMode();
  Render::Quad(image->Texture(), mode, exact, x0, y0, x0 + w, y0 + h, float(part.x) / iw,
               float(part.y) / ih, float(part.x + part.w) / iw, float(part.y + part.h) / ih, tint);
}

Ref<TPixmap> GrabPixmap(int x, int y, int w, int h) {
  Ref<TPixmap> pixmap = CreatePixmap(w, h, PF_RGBA8888, 4);
  if (!pixmap) return nullptr;
  const int left = std::max(x, 0), top = std::max(y, 0);
  const int right = std::min<long long>(static_cast<long long>(x) + w, Render::Width());
  const int bottom = std::min<long long>(static_cast<long long>(y) + h, Render::Height());
  const bool any = Render::Active() && left < right && top < bottom;
  if (!any || left != x || top != y || right - left != w || bottom - top != h) {
    // What lies outside the back buffer reads as the clear colour, as if the clear had
    // reached it.
    const auto clamp = [](int c) { return static_cast<std::uint8_t>(std::clamp(c, 0, 255)); };
    int red, green, blue;
    Render::GetClearColor(red, green, blue);
    for (int row = 0; row < h; ++row)
      for (std::uint8_t *p = pixmap->Row(row), *end = p + 4 * w; p != end; p += 4)
        p[0] = clamp(red), p[1] = clamp(green), p[2] = clamp(blue), p[3] = 255;
  }
  if (!any) return pixmap;
  Render::ReadPixels(left, top, right - left, bottom - top, pixmap->Row(top - y) + 4 * (left - x),
                     pixmap->Pitch());
  for (int row = top; row < bottom; ++row)  // the back buffer is opaque
    for (std::uint8_t *p = pixmap->Row(row - y) + 4 * (left - x), *end = p + 4 * (right - left);
         p != end; p += 4)
      p[3] = 255;
  return pixmap;
}

}  // namespace Platform
