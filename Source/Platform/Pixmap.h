// TPixmap: a pixel buffer in main memory, and the pure operations on it.
//
// Formats: PF_I8 (one intensity byte per pixel; reads back as opaque grey) and PF_RGBA8888
// (four bytes per pixel, in that order). Rows are top first and padded to the alignment
// given at creation. Packed colours are 32-bit Ints with alpha, red, green and blue from
// the top byte down. Reads and writes outside the pixmap do nothing and read as 0.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Holdings.h"
#include "Platform/Object.h"

namespace Platform {

constexpr int PF_I8 = 1;
constexpr int PF_RGBA8888 = 6;

class TPixmap : public TObject {
 public:
  TPixmap(int width, int height, int format, int align);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Format() const { return format_; }
  int Pitch() const { return pitch_; }  // bytes from one row to the next
  std::uint8_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * pitch_; }
  const std::uint8_t* Row(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * pitch_;
  }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

 private:
  int width_, height_, format_, pitch_;
  std::vector<std::uint8_t> pixels_;
  TLiveCount<TPixmap> live_;
};

// A new pixmap cleared to 0, or Null when a size is below 1 or the format is unknown.
// align is the row alignment in bytes (1, 2, 4 or 8; anything else means 4).
Ref<TPixmap> CreatePixmap(int width, int height, int format, int align = 4);
// Stores a packed colour; PF_I8 keeps (red + green + blue) / 3.
void WritePixel(const Ref<TPixmap>& pixmap, int x, int y, int argb);
// The packed colour at (x, y); PF_I8 reads as an opaque grey.
int ReadPixel(const Ref<TPixmap>& pixmap, int x, int y);
// A new RGBA copy: pixels of exactly the key colour get alpha 0 and the integer average
// colour of their non-key neighbours in the 3 x 3 block around them (black when there is
// none), so that filtered drawing shows no key-coloured fringe; others get alpha 255.
// Null for a Null pixmap.
Ref<TPixmap> ColorKeyPixmap(const Ref<TPixmap>& pixmap, int red, int green, int blue);

}  // namespace Platform
