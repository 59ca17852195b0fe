/*
 * Stores copies of what the renderer hands its backend, in order of arrival, and reads them back
 * for the tests. The fixture at the end starts the renderer on such a backend and stops it again,
 * while stale-handle reports gather in one list that each new fixture empties.
 */
#include "RecordingBackend.h"

#include <gtest/gtest.h>

#include "Platform/RenderStats.h"

using namespace Platform::Render;

void TRecordingBackend::Draw(const std::vector<TVertex>& vertices,
                             const std::vector<TCommand>& commands) {
  flushes.push_back({vertices, commands});
}

void TRecordingBackend::UploadAtlas(const TRect& rect, const std::uint8_t* rgba) {
  // The far edges are exclusive and a pixel takes four bytes: a rectangle from (2, 3) to (10, 8)
  // copies 8 * 5 * 4 = 160 bytes, read as rows without gaps.
  const std::size_t bytes = std::size_t(rect.x1 - rect.x0) * (rect.y1 - rect.y0) * 4;
  atlasUploads.push_back({rect, std::vector<std::uint8_t>(rgba, rgba + bytes)});
}

std::vector<TCommand> TRecordingBackend::Commands() const {
  std::vector<TCommand> all;
  for (const Flush& flush : flushes)
    all.insert(all.end(), flush.commands.begin(), flush.commands.end());
  return all;
}

std::vector<TRecordingBackend::Placed> TRecordingBackend::QuadsOf(std::size_t flush,
                                                                  std::size_t command) const {
  std::vector<Placed> quads;
  const Flush& f = flushes.at(flush);
  const TCommand& c = f.commands.at(command);
  for (int q = c.firstQuad; q < c.firstQuad + c.quadCount; ++q) {
    // A quad has four vertices, and its first and last serve as opposite corners: quad 2 reads
    // vertices 8 and 11. A bad index throws from at().
    const TVertex& a = f.vertices.at(std::size_t(q) * 4);
    const TVertex& b = f.vertices.at(std::size_t(q) * 4 + 3);
    quads.push_back({a.x, a.y, b.x, b.y, a.u, a.v, b.u, b.v});
  }
  return quads;
}

// One list for the process, because the handler captures nothing and must reach it without an
// object.
std::vector<std::string>& TRecordingRenderer::StaleReports() {
  static std::vector<std::string> reports;
  return reports;
}

TRecordingRenderer::TRecordingRenderer() {
  StaleReports().clear();
  Store::SetStaleHandler([](const std::string& message) { StaleReports().push_back(message); });
  Platform::SetFastPaths(true);
  Stop();
  UseBackend(&backend);
  std::string error;
  EXPECT_TRUE(Start(1024, 768, error)) << error;
  SetClearColor(0, 0, 0);
  NoClip();
}

TRecordingRenderer::~TRecordingRenderer() {
  // The backend member is destroyed right after this body, so the renderer must be stopped and
  // turned away from it first.
  NoClip();
  Stop();
  UseBackend(nullptr);
  Store::SetStaleHandler(nullptr);
}
