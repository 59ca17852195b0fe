// TCoverage: which pixels of the back buffer opaque rectangles already cover, for drawing
// a frame front to back and leaving out what is hidden (internal to the renderer).
//
// One bit per pixel, by rows, with a summary per band of 16 rows (the bits covered on every
// row of the band), so that a rectangle hidden behind others is found without reading each
// of its rows. Rectangles are in whole pixels, [x0, x1) x [y0, y1), and are clipped to the
// area. Nothing allocates after Reset, unless a frame's visible parts outgrow the vector.
#pragma once

#include <cstdint>
#include <vector>

namespace Platform::Render {

struct TRect {
  int x0, y0, x1, y1;  // [x0, x1) x [y0, y1)
  bool operator==(const TRect&) const = default;
};

class TCoverage {
 public:
  // Forgets all coverage; the area becomes width x height.
  void Reset(int width, int height);
  // True when every pixel of the rectangle inside the area is covered (also when none is).
  bool Covers(const TRect& rect) const;
  // True when any pixel of the rectangle is covered.
  bool Touches(const TRect& rect) const;
  // Appends to `parts` rectangles that together cover exactly the uncovered pixels of the
  // rectangle inside the area; none when it is covered.
  void UncoveredParts(const TRect& rect, std::vector<TRect>& parts) const;
  // Marks the rectangle covered.
  void Add(const TRect& rect);
  // True when the whole area is covered: nothing behind can show.
  bool Full() const { return fullBands_ == int(bands_.size()) / std::max(words_, 1); }

 private:
  static constexpr int kBand = 16;
  TRect Clip(const TRect& rect) const;
  const std::uint64_t* Row(int y) const { return rows_.data() + std::size_t(y) * words_; }
  const std::uint64_t* Band(int b) const { return bands_.data() + std::size_t(b) * words_; }
  bool WordsCovered(const std::uint64_t* bits, int x0, int x1) const;

  int width_ = 0, height_ = 0, words_ = 0;
  int fullBands_ = 0;  // bands covered on every row and column
  std::vector<std::uint64_t> rows_, bands_;
  mutable std::vector<int> spans_, openSpans_;  // scratch for UncoveredParts
};

}  // namespace Platform::Render
