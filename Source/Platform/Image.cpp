#include "Platform/Image.h"

#include "Platform/Draw.h"
#include "Platform/Renderer.h"

namespace Platform {

TImage::TImage(const TPixmap& rgba, int flags)
    : width_(rgba.Width()), height_(rgba.Height()), flags_(flags), opaque_(true) {
  rgba_.reserve(static_cast<std::size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* row = rgba.Row(y);
    rgba_.insert(rgba_.end(), row, row + 4 * width_);
    for (int x = 0; x < width_; ++x) opaque_ = opaque_ && row[4 * x + 3] == 255;
  }
}

TImage::~TImage() {
  if (Texture) Render::ReleaseTexture(Texture, Session);
}

Ref<TImage> LoadImage(const Ref<TPixmap>& pixmap, int flags) {
  if (!pixmap) return nullptr;
  if (flags == -1) flags = MASKEDIMAGE | FILTEREDIMAGE;
  if (pixmap->Format() == PF_RGBA8888) return std::make_shared<TImage>(*pixmap, flags);
  if (flags & MASKEDIMAGE) {
    int r, g, b;
    GetMaskColor(r, g, b);
    return std::make_shared<TImage>(*ColorKeyPixmap(pixmap, r, g, b), flags);
  }
  // No alpha and no mask: every pixel opaque. Keying with an impossible colour does that.
  return std::make_shared<TImage>(*ColorKeyPixmap(pixmap, -1, -1, -1), flags);
}

}  // namespace Platform
