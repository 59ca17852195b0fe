// What the renderer hands its backend, recorded without a GPU: which quads it batches into
// one command, what culling leaves out, how textures that share rows are drawn band by band,
// how clipping cuts, when it flushes, and how a stale texture handle is caught.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/RenderStats.h"
#include "Platform/Renderer.h"
#include "RecordingBackend.h"

using namespace Platform::Render;

namespace {

constexpr Tint kWhite{1, 1, 1, 1};

// Opaque pixels of w x h whose rows from `from` on depend on `seed`.
std::vector<std::uint8_t> Pixels(int w, int h, int seed, int from = 0) {
  std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4, 255);
  for (int y = from; y < h; ++y)
    for (int x = 0; x < w; ++x) rgba[(std::size_t(y) * w + x) * 4] = std::uint8_t(seed + y);
  return rgba;
}

Texture MakeTexture(int w, int h, int seed, int from = 0) {
  return CreateTexture(w, h, Pixels(w, h, seed, from).data(), false);
}

// The texture at natural size with its top left corner at (x, y).
void DrawAt(Texture t, int w, int h, int x, int y, Mode mode = Mode::Opaque) {
  Quad(t, mode, true, float(x), float(y), float(x + w), float(y + h), 0, 0, 1, 1, kWhite);
}

TSource Whole(Texture t) { return {TSource::Whole, t}; }

int QuadCount(const std::vector<TCommand>& commands) {
  int quads = 0;
  for (const TCommand& c : commands) quads += c.quadCount;
  return quads;
}

double Area(const std::vector<TRecordingBackend::Placed>& quads) {
  double area = 0;
  for (const auto& q : quads) area += double(q.x1 - q.x0) * (q.y1 - q.y0);
  return area;
}

TEST(RenderQueue, QuadsOfOneSourceShadingAndSamplingShareACommand) {
  TRecordingRenderer renderer;
  const Texture a = MakeTexture(8, 8, 1), b = MakeTexture(8, 8, 2);
  // Apart from each other, so that culling changes nothing.
  Solid(Mode::Mask, 0, 0, 4, 4, kWhite);
  Solid(Mode::Mask, 10, 0, 14, 4, kWhite);
  DrawAt(a, 8, 8, 20, 0, Mode::Mask);
  DrawAt(a, 8, 8, 30, 0, Mode::Mask);
  DrawAt(b, 8, 8, 40, 0, Mode::Mask);
  DrawAt(a, 8, 8, 50, 0, Mode::Alpha);
  Flush();
  const auto commands = renderer.backend.Commands();
  ASSERT_EQ(commands.size(), 4u);
  EXPECT_EQ(commands[0].source, TSource{});
  EXPECT_EQ(commands[0].quadCount, 2);
  EXPECT_EQ(commands[1].source, Whole(a));
  EXPECT_EQ(commands[1].quadCount, 2);
  EXPECT_EQ(commands[2].source, Whole(b));
  EXPECT_EQ(commands[3].source, Whole(a));
  EXPECT_EQ(commands[3].shading, int(Mode::Alpha));
  ReleaseTexture(a);
  ReleaseTexture(b);
}

TEST(RenderQueue, WhatLaterOpaqueQuadsCoverIsLeftOut) {
  TRecordingRenderer renderer;
  const Texture under = MakeTexture(100, 100, 1), over = MakeTexture(100, 100, 2);
  DrawAt(under, 100, 100, 0, 0);
  DrawAt(over, 100, 100, 50, 50);
  DrawAt(under, 100, 100, 300, 300);
  DrawAt(over, 100, 100, 300, 300);  // hides the one before whole
  Flush();
  ASSERT_EQ(renderer.backend.flushes.size(), 1u);
  double underArea = 0, overArea = 0;
  const auto& commands = renderer.backend.flushes[0].commands;
  for (std::size_t c = 0; c < commands.size(); ++c)
    (commands[c].source == Whole(under) ? underArea : overArea) +=
        Area(renderer.backend.QuadsOf(0, c));
  EXPECT_EQ(underArea, 100 * 100 - 50 * 50);
  EXPECT_EQ(overArea, 2 * 100 * 100);

  // With the fast paths off, every quad is drawn whole, as asked.
  Platform::SetFastPaths(false);
  DrawAt(under, 100, 100, 0, 0);
  DrawAt(over, 100, 100, 50, 50);
  Flush();
  EXPECT_EQ(QuadCount(renderer.backend.flushes.at(1).commands), 2);
  Platform::SetFastPaths(true);
  ReleaseTexture(under);
  ReleaseTexture(over);
}

TEST(RenderQueue, TexturesThatShareRowsAreDrawnFromTheSharedBands) {
  TRecordingRenderer renderer;
  // Two looks of 40 x 70 (three bands) that differ in their top 20 rows only.
  const Texture first = MakeTexture(40, 70, 0, 20);
  const Texture second = MakeTexture(40, 70, 0, 20);
  EXPECT_EQ(first, second) << "identical images are one texture";
  ReleaseTexture(second);
  std::vector<std::uint8_t> rgba = Pixels(40, 70, 0, 20);
  for (int x = 0; x < 40; ++x) rgba[std::size_t(x) * 4 + 1] = 7;  // another top row
  const Texture other = CreateTexture(40, 70, rgba.data(), false);
  ASSERT_NE(other, first);
  // The first one was drawn whole until now: its whole copy is no longer wanted.
  EXPECT_NE(
      std::find(renderer.backend.forgotten.begin(), renderer.backend.forgotten.end(), Whole(first)),
      renderer.backend.forgotten.end());

  DrawAt(first, 40, 70, 0, 0);
  DrawAt(other, 40, 70, 100, 5);
  Flush();
  const auto commands = renderer.backend.Commands();
  int bandCommands = 0;
  for (const TCommand& c : commands) {
    EXPECT_EQ(c.source.kind, TSource::Band);
    bandCommands += 1;
  }
  // Top bands apart (the top rows differ), the two shared bands drawn once for both looks.
  EXPECT_EQ(bandCommands, 4);
  EXPECT_EQ(QuadCount(commands), 6);
  // Each piece shows its band's rows one to a pixel.
  for (std::size_t c = 0; c < commands.size(); ++c)
    for (const auto& q : renderer.backend.QuadsOf(0, c)) {
      EXPECT_GE(q.v0, 0.0f);
      EXPECT_LE(q.v1, 1.0f);
    }

  // Stretched, a banded texture is drawn from its whole image.
  Quad(first, Mode::Opaque, false, 0, 0, 80, 140, 0, 0, 1, 1, kWhite);
  Flush();
  EXPECT_EQ(renderer.backend.flushes.back().commands.at(0).source, Whole(first));
  ReleaseTexture(first);
  ReleaseTexture(other);
}

TEST(RenderQueue, AClipCutsExactQuadsWhereQueuedAndTravelsWithTheRest) {
  TRecordingRenderer renderer;
  const Texture t = MakeTexture(100, 100, 3);
  SetClip(20, 30, 60, 200);
  DrawAt(t, 100, 100, 0, 0);    // cut to 20..60 x 30..100
  DrawAt(t, 100, 100, 200, 0);  // outside: dropped
  Quad(t, Mode::Mask, false, 0.5f, 0.5f, 150.5f, 150.5f, 0, 0, 1, 1, kWhite);  // stretched
  NoClip();
  DrawAt(t, 100, 100, 400, 0, Mode::Mask);
  Flush();
  const auto& commands = renderer.backend.flushes.at(0).commands;
  ASSERT_EQ(commands.size(), 3u);
  const auto cut = renderer.backend.QuadsOf(0, 0);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].x0, 20);
  EXPECT_EQ(cut[0].y0, 30);
  EXPECT_EQ(cut[0].x1, 60);
  EXPECT_EQ(cut[0].y1, 100);
  EXPECT_FLOAT_EQ(cut[0].u0, 0.2f);
  EXPECT_FLOAT_EQ(cut[0].v0, 0.3f);
  EXPECT_FLOAT_EQ(cut[0].u1, 0.6f);
  EXPECT_FALSE(commands[0].clipped);
  EXPECT_TRUE(commands[1].clipped);
  EXPECT_EQ(commands[1].clip, (TRect{20, 30, 60, 200}));
  EXPECT_FALSE(commands[2].clipped);
  ReleaseTexture(t);
}

TEST(RenderQueue, FlushesOnlyForNamedReasons) {
  TRecordingRenderer renderer;
  auto& flushes = renderer.backend.flushes;
  const Texture kept = MakeTexture(8, 8, 1), gone = MakeTexture(8, 8, 2);
  DrawAt(kept, 8, 8, 0, 0);
  ReleaseTexture(MakeTexture(8, 8, 9));  // not queued: nothing to draw first
  EXPECT_EQ(flushes.size(), 0u);
  DrawAt(gone, 8, 8, 20, 0);
  ReleaseTexture(gone);  // queued: drawn before its pixels go
  ASSERT_EQ(flushes.size(), 1u);
  EXPECT_EQ(QuadCount(flushes[0].commands), 2);

  // A clear drops what was queued before it.
  DrawAt(kept, 8, 8, 0, 0);
  Clear();
  Flush();
  EXPECT_EQ(renderer.backend.clears, 1);
  EXPECT_EQ(flushes.size(), 1u);

  // A full batch flushes early.
  for (int i = 0; i < (1 << 18) + 1; ++i) Solid(Mode::Mask, 0, 0, 1, 1, kWhite);
  EXPECT_EQ(flushes.size(), 2u);
  Flush();
  ReleaseTexture(kept);
}

TEST(RenderQueue, AClearThatOnlyAReadNeedsIsOwedUntilMoreCanShow) {
  TRecordingRenderer renderer;
  const Texture look = MakeTexture(10, 10, 4);
  Clear();
  DrawAt(look, 10, 10, 0, 0, Mode::Mask);
  std::vector<std::uint8_t> pixels(10 * 10 * 4);
  ReadPixels(0, 0, 10, 10, pixels.data(), 40);
  // Only the rectangle read was cleared: a solid quad under the look, no whole clear.
  EXPECT_EQ(renderer.backend.reads, 1);
  EXPECT_EQ(renderer.backend.clears, 0);
  ASSERT_EQ(renderer.backend.flushes.size(), 1u);
  EXPECT_EQ(renderer.backend.flushes[0].commands.at(0).source, TSource{});
  EXPECT_EQ(Area(renderer.backend.QuadsOf(0, 0)), 100);

  // Anything else pays the debt: the whole clear, and the look drawn again on it.
  Flush();
  EXPECT_EQ(renderer.backend.clears, 1);
  EXPECT_EQ(renderer.backend.flushes.back().commands.back().source, Whole(look));
  ReleaseTexture(look);
}

TEST(RenderQueue, AStaleTextureHandleIsNamedAndDrawsNothing) {
  TRecordingRenderer renderer;
  const std::int64_t before = CountTextures().textures;
  const Texture stale = MakeTexture(8, 8, 5);
  ReleaseTexture(stale);
  const Texture next = MakeTexture(8, 8, 6);  // takes the freed slot
  ASSERT_NE(next, stale);
  DrawAt(stale, 8, 8, 0, 0);
  ReleaseTexture(stale);
  EXPECT_TRUE(TexturePixels(stale).empty());
  DrawAt(next, 8, 8, 20, 0);
  Flush();
  const auto& reports = TRecordingRenderer::StaleReports();
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_NE(reports[0].find("texture handle " + std::to_string(stale)), std::string::npos);
  EXPECT_NE(reports[0].find("is stale"), std::string::npos);
  const auto commands = renderer.backend.Commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].source, Whole(next));
  EXPECT_EQ(CountTextures().textures, before + 1);
  ReleaseTexture(next);
  EXPECT_EQ(CountTextures().textures, before);
}

TEST(RenderQueue, ATexturesCopiesAreDroppedWithItsLastUser) {
  TRecordingRenderer renderer;
  const Texture t = MakeTexture(8, 40, 7);  // two bands
  EXPECT_EQ(MakeTexture(8, 40, 7), t);
  ASSERT_EQ(renderer.backend.uploads.size(), 1u) << "an identical image is not uploaded again";
  ReleaseTexture(t);
  EXPECT_TRUE(renderer.backend.forgotten.empty());
  ReleaseTexture(t);
  int wholes = 0, bands = 0;
  for (const TSource& s : renderer.backend.forgotten) (s.kind == TSource::Whole ? wholes : bands)++;
  EXPECT_EQ(wholes, 1);
  EXPECT_EQ(bands, 2);
}

}  // namespace
