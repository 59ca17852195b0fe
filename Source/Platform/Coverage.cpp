#include "Platform/Coverage.h"

#include <algorithm>
#include <bit>

namespace Platform::Render {

namespace {

// The words of a row that the columns [x0, x1) touch, and the bits of each (all bits of the
// words between the first and the last).
struct Span {
  int w0, w1;
  std::uint64_t m0, m1;
  Span(int x0, int x1) : w0(x0 / 64), w1((x1 - 1) / 64) {
    m0 = ~0ull << (x0 % 64);
    m1 = ~0ull >> (63 - (x1 - 1) % 64);
    if (w0 == w1) m0 = m1 = m0 & m1;
  }
  std::uint64_t Mask(int w) const { return w == w0 ? m0 : w == w1 ? m1 : ~0ull; }
};

}  // namespace

void TCoverage::Reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  words_ = (width_ + 63) / 64;
  fullBands_ = 0;
  rows_.assign(std::size_t(words_) * height_, 0);
  bands_.assign(std::size_t(words_) * ((height_ + kBand - 1) / kBand), 0);
  // A row has at most width / 2 + 1 uncovered runs, two ends each: room for all of them now,
  // so that no later rectangle grows the scratch.
  spans_.reserve(std::size_t(width_) + 2);
  openSpans_.reserve(std::size_t(width_) + 2);
}

TRect TCoverage::Clip(const TRect& r) const {
  return {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, width_), std::min(r.y1, height_)};
}

bool TCoverage::WordsCovered(const std::uint64_t* bits, int x0, int x1) const {
  const Span span(x0, x1);
  if ((bits[span.w0] & span.m0) != span.m0 || (bits[span.w1] & span.m1) != span.m1) return false;
  for (int w = span.w0 + 1; w < span.w1; ++w)
    if (bits[w] != ~0ull) return false;
  return true;
}

bool TCoverage::Covers(const TRect& rect) const {
  const TRect r = Clip(rect);
  if (r.x0 >= r.x1 || r.y0 >= r.y1) return true;
  for (int y = r.y0; y < r.y1;) {
    // A band's bits are those covered on all its rows: one check stands for its rows, and
    // only a band partly covered needs them read one by one.
    const int bandEnd = std::min((y / kBand + 1) * kBand, r.y1);
    if (!WordsCovered(Band(y / kBand), r.x0, r.x1)) {
      for (int row = y; row < bandEnd; ++row)
        if (!WordsCovered(Row(row), r.x0, r.x1)) return false;
    }
    y = bandEnd;
  }
  return true;
}

bool TCoverage::Touches(const TRect& rect) const {
  const TRect r = Clip(rect);
  if (r.x0 >= r.x1 || r.y0 >= r.y1) return false;
  const Span span(r.x0, r.x1);
  for (int y = r.y0; y < r.y1; ++y)
    for (int w = span.w0; w <= span.w1; ++w)
      if (Row(y)[w] & span.Mask(w)) return true;
  return false;
}

void TCoverage::UncoveredParts(const TRect& rect, std::vector<TRect>& parts) const {
  const TRect r = Clip(rect);
  if (r.x0 >= r.x1 || r.y0 >= r.y1) return;
  // Rows with the same uncovered runs as the row above extend its parts downwards.
  openSpans_.clear();
  int openFrom = r.y0;
  auto close = [&](int y) {
    for (std::size_t i = 0; i < openSpans_.size(); i += 2)
      parts.push_back({openSpans_[i], openFrom, openSpans_[i + 1], y});
  };
  for (int y = r.y0; y < r.y1;) {
    int rows = 1;
    spans_.clear();
    if (WordsCovered(Band(y / kBand), r.x0, r.x1)) {
      rows = std::min((y / kBand + 1) * kBand, r.y1) - y;  // the rest of the band: no runs
    } else {
      const std::uint64_t* bits = Row(y);
      const Span span(r.x0, r.x1);
      for (int w = span.w0; w <= span.w1; ++w) {
        std::uint64_t free = ~bits[w] & span.Mask(w);
        while (free) {
          const int start = std::countr_zero(free);
          const int length = std::countr_one(free >> start);
          const int x0 = w * 64 + start, x1 = x0 + length;
          if (!spans_.empty() && spans_.back() == x0)
            spans_.back() = x1;  // the run goes on from the word before
          else
            spans_.push_back(x0), spans_.push_back(x1);
          free = length + start >= 64 ? 0 : free & ~(((1ull << length) - 1) << start);
        }
      }
    }
    if (y == r.y0 || spans_ != openSpans_) {
      close(y);
      openSpans_.swap(spans_);
      openFrom = y;
    }
    y += rows;
  }
  close(r.y1);
}

void TCoverage::Add(const TRect& rect) {
  const TRect r = Clip(rect);
  if (r.x0 >= r.x1 || r.y0 >= r.y1) return;
  const Span span(r.x0, r.x1);
  for (int y = r.y0; y < r.y1; ++y) {
    std::uint64_t* bits = rows_.data() + std::size_t(y) * words_;
    bits[span.w0] |= span.m0;
    bits[span.w1] |= span.m1;
    for (int w = span.w0 + 1; w < span.w1; ++w) bits[w] = ~0ull;
  }
  for (int b = r.y0 / kBand; b <= (r.y1 - 1) / kBand; ++b) {
    const int last = std::min((b + 1) * kBand, height_);
    std::uint64_t* band = bands_.data() + std::size_t(b) * words_;
    const bool wasFull = WordsCovered(band, 0, width_);
    for (int w = span.w0; w <= span.w1; ++w) {
      std::uint64_t common = ~0ull;
      for (int y = b * kBand; y < last; ++y) common &= Row(y)[w];
      band[w] = common;
    }
    if (!wasFull && WordsCovered(band, 0, width_)) ++fullBands_;
  }
}

}  // namespace Platform::Render
