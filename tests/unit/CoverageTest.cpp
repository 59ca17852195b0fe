// What the renderer leaves out: coverage of opaque rectangles, and the rectangles that make
// up an image's opaque pixels. Both are checked against a plain pixel-by-pixel model.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Platform/Coverage.h"
#include "Platform/Image.h"

using Platform::TPixelRect;
using Platform::Render::TCoverage;
using Platform::Render::TRect;

namespace {

// The model: one bool per pixel.
struct Model {
  int w, h;
  std::vector<bool> on;
  Model(int width, int height) : w(width), h(height), on(std::size_t(width) * height) {}
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  void Add(const TRect& r) {
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x)
        if (Inside(x, y)) on[std::size_t(y) * w + x] = true;
  }
  bool Covers(const TRect& r) const {
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x)
        if (Inside(x, y) && !on[std::size_t(y) * w + x]) return false;
    return true;
  }
};

// Rectangles of every kind: inside, across the edges and word boundaries, thin, empty, far
// outside.
TRect RandomRect(std::mt19937& rng, int w, int h) {
  std::uniform_int_distribution<int> x(-40, w + 40), y(-40, h + 40), size(0, 160);
  const int x0 = x(rng), y0 = y(rng);
  return {x0, y0, x0 + size(rng), y0 + size(rng) / 2};
}

}  // namespace

TEST(Coverage, MatchesAPixelModelOverRandomStacks) {
  // Widths off the 64-pixel words and heights off the 16-row bands, and the program's own.
  for (auto [w, h] : {std::pair{1024, 768}, {130, 70}, {64, 16}, {1, 1}}) {
    std::mt19937 rng(w * 7919 + h);
    for (int stack = 0; stack < 20; ++stack) {
      TCoverage coverage;
      coverage.Reset(w, h);
      Model model(w, h);
      for (int step = 0; step < 25; ++step) {
        const TRect r = RandomRect(rng, w, h);
        ASSERT_EQ(coverage.Covers(r), model.Covers(r)) << w << "x" << h << " step " << step;

        // The parts are disjoint, inside both the area and the rectangle, and together are
        // exactly its uncovered pixels.
        std::vector<TRect> parts;
        coverage.UncoveredParts(r, parts);
        Model seen(w, h);
        for (const TRect& p : parts) {
          ASSERT_LT(p.x0, p.x1);
          ASSERT_LT(p.y0, p.y1);
          ASSERT_TRUE(p.x0 >= std::max(r.x0, 0) && p.x1 <= std::min(r.x1, w) &&
                      p.y0 >= std::max(r.y0, 0) && p.y1 <= std::min(r.y1, h));
          for (int y = p.y0; y < p.y1; ++y)
            for (int x = p.x0; x < p.x1; ++x)
              ASSERT_FALSE(seen.on[std::size_t(y) * w + x]) << "parts overlap at " << x << "," << y;
          seen.Add(p);
        }
        for (int y = std::max(r.y0, 0); y < std::min(r.y1, h); ++y)
          for (int x = std::max(r.x0, 0); x < std::min(r.x1, w); ++x)
            ASSERT_EQ(seen.on[std::size_t(y) * w + x], !model.on[std::size_t(y) * w + x])
                << "pixel " << x << "," << y << " of step " << step;

        if (step % 2 == 0) {
          coverage.Add(r);
          model.Add(r);
        }
        ASSERT_EQ(coverage.Full(), model.Covers({0, 0, w, h}));
      }
    }
  }
}

TEST(Coverage, FullOnlyWhenEveryPixelIsCoveredAndResetForgets) {
  TCoverage coverage;
  coverage.Reset(100, 40);
  coverage.Add({0, 0, 100, 39});
  EXPECT_FALSE(coverage.Full());
  EXPECT_FALSE(coverage.Covers({99, 39, 100, 40}));
  coverage.Add({-5, 39, 200, 90});
  EXPECT_TRUE(coverage.Full());
  coverage.Reset(100, 40);
  EXPECT_FALSE(coverage.Covers({50, 20, 51, 21}));
}

namespace {

// An RGBA image whose alpha is given row by row: '#' 255, '.' 0, '+' 128.
std::vector<std::uint8_t> AlphaImage(const std::vector<std::string>& rows) {
  std::vector<std::uint8_t> rgba;
  for (const std::string& row : rows)
    for (char c : row)
      rgba.insert(rgba.end(), {9, 9, 9, std::uint8_t(c == '#' ? 255 : c == '+' ? 128 : 0)});
  return rgba;
}

}  // namespace

TEST(OpaqueRects, CoverExactlyTheOpaquePixelsOfBinaryAlphaImages) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    bool found;
    std::vector<TPixelRect> rects;
  };
  const std::vector<Case> cases = {
      {"a look: corners clipped",
       {".####.", "######", "######", ".####."},
       true,
       {{1, 0, 4, 1}, {0, 1, 6, 2}, {1, 3, 4, 1}}},
      {"fully opaque", {"###", "###"}, true, {{0, 0, 3, 2}}},
      {"fully transparent", {"...", "..."}, true, {}},
      {"a hole in the middle",
       {"###", "#.#", "###"},
       true,
       {{0, 0, 3, 1}, {0, 1, 1, 1}, {2, 1, 1, 1}, {0, 2, 3, 1}}},
      {"alpha neither 0 nor 255", {"##+", "###"}, false, {}},
      {"too many pieces to be worth it", {"#.#.#.#.#.#.#.#.#.", ".#.#.#.#.#.#.#.#.#"}, false, {}},
  };
  for (const Case& c : cases) {
    const auto rgba = AlphaImage(c.rows);
    std::vector<TPixelRect> rects;
    const bool found =
        Platform::FindOpaqueRects(rgba.data(), int(c.rows[0].size()), int(c.rows.size()), rects);
    EXPECT_EQ(found, c.found) << c.name;
    if (found) {
      EXPECT_EQ(rects, c.rects) << c.name;
    }
  }
}
