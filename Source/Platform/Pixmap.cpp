/*
 * Builds byte buffers in two pixel formats and converts between their stored bytes and packed
 * integers. CreatePixmap checks sizes, format and alignment before the constructor computes the
 * pitch, which Row then uses to find each line. ColorKeyPixmap reads its source and writes to a
 * new pixmap, leaving the source unchanged.
 */
#include "Platform/Pixmap.h"

#include <cstdint>

namespace Platform {

namespace {

int BytesPerPixel(int format) { return format == PF_I8 ? 1 : 4; }

struct Rgb {
  int r, g, b;
};

}  // namespace

TPixmap::TPixmap(int width, int height, int format, int align)
    : width_(width), height_(height), format_(format) {
  const int row = width * BytesPerPixel(format);
  // Rounds the row up to a multiple of align: 5 pixels of PF_I8 at align 4 give (5 + 3) / 4 * 4 =
  // 8 bytes. align must not be 0.
  pitch_ = (row + align - 1) / align * align;
  // The cast comes first so that the product is computed as size_t, not int.
  pixels_.assign(static_cast<std::size_t>(pitch_) * height, 0);
}

Ref<TPixmap> CreatePixmap(int width, int height, int format, int align) {
  if (width < 1 || height < 1) return nullptr;
  if (format != PF_I8 && format != PF_RGBA8888) return nullptr;
  if (align != 1 && align != 2 && align != 4 && align != 8) align = 4;
  return std::make_shared<TPixmap>(width, height, format, align);
}

void WritePixel(const Ref<TPixmap>& pixmap, int x, int y, int argb) {
  if (!pixmap || !pixmap->Contains(x, y)) return;
  // Opaque colours are negative as int; unsigned, the shift by 24 yields alpha 255 instead of -1.
  const auto c = static_cast<std::uint32_t>(argb);
  const int a = c >> 24, r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
  if (pixmap->Format() == PF_I8) {
    // Alpha is dropped; pure red (255, 0, 0) is stored as 85.
    pixmap->Row(y)[x] = static_cast<std::uint8_t>((r + g + b) / 3);
    return;
  }
  std::uint8_t* p = pixmap->Row(y) + 4 * x;
  p[0] = static_cast<std::uint8_t>(r);
  p[1] = static_cast<std::uint8_t>(g);
  p[2] = static_cast<std::uint8_t>(b);
  p[3] = static_cast<std::uint8_t>(a);
}

int ReadPixel(const Ref<TPixmap>& pixmap, int x, int y) {
  if (!pixmap || !pixmap->Contains(x, y)) return 0;
  std::uint32_t a, r, g, b;
  if (pixmap->Format() == PF_I8) {
    a = 255;
    r = g = b = pixmap->Row(y)[x];
  } else {
    const std::uint8_t* p = pixmap->Row(y) + 4 * x;
    r = p[0], g = p[1], b = p[2], a = p[3];
  }
  return static_cast<int>(a << 24 | r << 16 | g << 8 | b);
}

Ref<TPixmap> ColorKeyPixmap(const Ref<TPixmap>& pixmap, int red, int green, int blue) {
  if (!pixmap) return nullptr;
  const int w = pixmap->Width(), h = pixmap->Height();
  const bool grey = pixmap->Format() == PF_I8;
  auto rgb = [&](int x, int y) {
    const std::uint8_t* p = pixmap->Row(y) + (grey ? x : 4 * x);
    return grey ? Rgb{p[0], p[0], p[0]} : Rgb{p[0], p[1], p[2]};
  };
  // A grey source can match only a key whose three components are equal, since its byte stands for
  // all of them.
  auto isKey = [&](const Rgb& c) { return c.r == red && c.g == green && c.b == blue; };

  Ref<TPixmap> out = CreatePixmap(w, h, PF_RGBA8888, 4);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = out->Row(y);
    for (int x = 0; x < w; ++x) {
      Rgb c = rgb(x, y);
      int alpha = 255;
      if (isKey(c)) {
        // A transparent pixel takes its neighbours' colour, so that bilinear filtering
        // at the edge of an opaque area blends towards that area, not towards the key.
        Rgb sum{0, 0, 0};
        int count = 0;
        for (int ny = y - 1; ny <= y + 1; ++ny)
          for (int nx = x - 1; nx <= x + 1; ++nx) {
            if (!pixmap->Contains(nx, ny) || (nx == x && ny == y)) continue;
            const Rgb n = rgb(nx, ny);
            // Tested on the source, not on out, so the order in which pixels are visited does not
            // affect the result.
            if (isKey(n)) continue;
            sum.r += n.r, sum.g += n.g, sum.b += n.b;
            ++count;
          }
        // Neighbour reds of 200 and 101 give 301 / 2 = 150; the test on count also prevents a
        // division by zero.
        c = count ? Rgb{sum.r / count, sum.g / count, sum.b / count} : Rgb{0, 0, 0};
        alpha = 0;
      }
      std::uint8_t* p = row + 4 * x;
      p[0] = static_cast<std::uint8_t>(c.r);
      p[1] = static_cast<std::uint8_t>(c.g);
      p[2] = static_cast<std::uint8_t>(c.b);
      p[3] = static_cast<std::uint8_t>(alpha);
    }
  }
  return out;
}

}  // namespace Platform
