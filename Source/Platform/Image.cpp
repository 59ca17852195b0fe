#include "Platform/Image.h"

namespace Platform {

namespace {
int maskRed = 0, maskGreen = 0, maskBlue = 0;
}  // namespace

TImage::TImage(const TPixmap& rgba, int flags)
    : width_(rgba.Width()), height_(rgba.Height()), flags_(flags), opaque_(true) {
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* row = rgba.Row(y);
    pixels.insert(pixels.end(), row, row + 4 * width_);
    for (int x = 0; x < width_; ++x) opaque_ = opaque_ && row[4 * x + 3] == 255;
  }
  texture_ = Render::CreateTexture(width_, height_, pixels.data(), flags & FILTEREDIMAGE);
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
