#include "Platform/Image.h"

namespace Platform {

namespace {

int maskRed = 0, maskGreen = 0, maskBlue = 0;

// More rectangles than this and drawing them costs more than the quad they replace.
constexpr std::size_t kMaxOpaqueRects = 16;

// The runs of opaque pixels of one row, as (first, end) column pairs; false when an alpha
// is neither 0 nor 255.
bool OpaqueSpans(const std::uint8_t* row, int width, std::vector<std::pair<int, int>>& spans) {
  spans.clear();
  for (int x = 0; x < width; ++x) {
    const std::uint8_t alpha = row[4 * x + 3];
    if (alpha != 0 && alpha != 255) return false;
    if (alpha == 0) continue;
    if (!spans.empty() && spans.back().second == x)
      ++spans.back().second;
    else
      spans.push_back({x, x + 1});
  }
  return true;
}

}  // namespace

bool FindOpaqueRects(const std::uint8_t* rgba, int width, int height,
                     std::vector<TPixelRect>& rects) {
  rects.clear();
  // Rows with the same runs as the row above extend its rectangles downwards.
  std::vector<std::pair<int, int>> spans, open;
  int openFrom = 0;
  auto close = [&](int y) {
    for (auto [from, end] : open) rects.push_back({from, openFrom, end - from, y - openFrom});
  };
  for (int y = 0; y < height; ++y) {
    if (!OpaqueSpans(rgba + static_cast<std::size_t>(y) * width * 4, width, spans)) return false;
    if (y > 0 && spans == open) continue;
    close(y);
    if (rects.size() + spans.size() > kMaxOpaqueRects) return false;
    open.swap(spans);
    openFrom = y;
  }
  close(height);
  return rects.size() <= kMaxOpaqueRects;
}

TImage::TImage(const TPixmap& rgba, int flags)
    : width_(rgba.Width()),
      height_(rgba.Height()),
      flags_(flags),
      opaque_(false),
      hasOpaqueRects_(false) {
  // The renderer takes tightly packed rows: the pixmap's own when they are.
  std::vector<std::uint8_t> packed;
  const std::uint8_t* pixels = rgba.Row(0);
  if (rgba.Pitch() != 4 * width_) {
    packed.reserve(static_cast<std::size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y)
      packed.insert(packed.end(), rgba.Row(y), rgba.Row(y) + 4 * width_);
    pixels = packed.data();
  }
  hasOpaqueRects_ = FindOpaqueRects(pixels, width_, height_, opaqueRects_);
  // Every pixel opaque is the one case whose opaque rectangle is the whole image.
  opaque_ = hasOpaqueRects_ && opaqueRects_.size() == 1 &&
            opaqueRects_[0] == TPixelRect{0, 0, width_, height_};
  texture_ = Render::CreateTexture(width_, height_, pixels, flags & FILTEREDIMAGE);
}

TImage::~TImage() { Render::ReleaseTexture(texture_); }

std::vector<std::uint8_t> TImage::Pixels() const { return Render::TexturePixels(texture_); }

Ref<TImage> LoadImage(const Ref<TPixmap>& pixmap, int flags) {
  if (!pixmap) return nullptr;
  if (flags == -1) flags = MASKEDIMAGE | FILTEREDIMAGE;
  if (pixmap->Format() == PF_RGBA8888) return std::make_shared<TImage>(*pixmap, flags);
  if (flags & MASKEDIMAGE)
    return std::make_shared<TImage>(*ColorKeyPixmap(pixmap, maskRed, maskGreen, maskBlue), flags);
  // No alpha and no mask: every pixel opaque. Keying with an impossible colour does that.
  return std::make_shared<TImage>(*ColorKeyPixmap(pixmap, -1, -1, -1), flags);
}

void SetMaskColor(int red, int green, int blue) {
  maskRed = red;
  maskGreen = green;
  maskBlue = blue;
}

void GetMaskColor(int& red, int& green, int& blue) {
  red = maskRed;
  green = maskGreen;
  blue = maskBlue;
}

}  // namespace Platform
