// A renderer backend that draws nothing and keeps what it is handed: the commands and
// vertices of every flush, clears, uploads (the atlas's glyphs too) and dropped copies. Tests of
// the queue and the store run on it without a GPU; TRecordingRenderer starts the renderer on one
// for a test.
#pragma once

#include <string>
#include <vector>

#include "Platform/Renderer.h"

class TRecordingBackend final : public Platform::Render::TBackend {
 public:
  struct Flush {
    std::vector<Platform::Render::TVertex> vertices;
    std::vector<Platform::Render::TCommand> commands;
  };
  std::vector<Flush> flushes;
  std::vector<Platform::Render::TSource> uploads, forgotten;
  int clears = 0;
  int reads = 0;

  bool Start(int, int, std::string&) override { return true; }
  void Stop() override {}
  bool Rebuild(std::string&) override { return true; }
  std::string DriverName() override { return "recording"; }
  void Clear(const int[3]) override { ++clears; }
  void Draw(const std::vector<Platform::Render::TVertex>& vertices,
            const std::vector<Platform::Render::TCommand>& commands) override;
  void Upload(const Platform::Render::TSource& source,
              const Platform::Render::TSourcePixels&) override {
    uploads.push_back(source);
  }
  void Forget(const Platform::Render::TSource& source) override { forgotten.push_back(source); }
  // A rectangle of the atlas written since its copy was made, and its pixels.
  struct AtlasUpload {
    Platform::Render::TRect rect;
    std::vector<std::uint8_t> rgba;
  };
  std::vector<AtlasUpload> atlasUploads;
  void UploadAtlas(const Platform::Render::TRect& rect, const std::uint8_t* rgba) override;
  void Read(const Platform::Render::TRect&, std::uint8_t*, int) override { ++reads; }
  void Place(const Platform::TPlacement& where) override { placement = where; }
  void Present() override { ++presents; }
  void ReadSurface(const Platform::Render::TRect&, std::uint8_t*, int) override {}
  Platform::TPlacement placement;
  int presents = 0;

  // Every command of every flush so far, in order.
  std::vector<Platform::Render::TCommand> Commands() const;
  // The rectangle of pixels each quad of the command covers, with its first texture
  // coordinates, from the flush that holds it.
  struct Placed {
    float x0, y0, x1, y1, u0, v0, u1, v1;
  };
  std::vector<Placed> QuadsOf(std::size_t flush, std::size_t command) const;
};

// The renderer started on a recording backend of 1024 x 768 for the object's life, with a
// stale-handle check that keeps its reports; stopped, and the GL backend put back, after.
class TRecordingRenderer {
 public:
  TRecordingRenderer();
  ~TRecordingRenderer();
  TRecordingBackend backend;
  static std::vector<std::string>& StaleReports();
};
