// TImage: a drawable image made from a pixmap.
//
// An image keeps its RGBA pixels and knows whether every pixel is opaque; its texture is
// made the first time it is drawn with graphics open, so images can be made (and tested)
// before or without graphics. Filtered images are scaled bilinearly with clamped edges;
// unfiltered ones take the nearest pixel. Images are shared by Ref and not copied.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Object.h"
#include "Platform/Pixmap.h"

namespace Platform {

constexpr int FILTEREDIMAGE = 1;
constexpr int MASKEDIMAGE = 2;

class TImage : public TObject {
 public:
  TImage(const TPixmap& rgba, int flags);
  ~TImage() override;
  TImage(const TImage&) = delete;
  TImage& operator=(const TImage&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Flags() const { return flags_; }
  bool Opaque() const { return opaque_; }                            // every pixel has alpha 255
  const std::vector<std::uint8_t>& Pixels() const { return rgba_; }  // tightly packed RGBA

  // Renderer's texture cache: the texture name and the graphics session that made it.
  mutable unsigned Texture = 0;
  mutable unsigned Session = 0;

 private:
  int width_, height_, flags_;
  bool opaque_;
  std::vector<std::uint8_t> rgba_;
};

// A new image from the pixmap, or Null for a Null pixmap. Flags -1 means the automatic
// flags, MASKEDIMAGE | FILTEREDIMAGE. With MASKEDIMAGE a pixmap without alpha is first
// colour-keyed with the current mask colour (see SetMaskColor); an RGBA pixmap keeps its
// alpha.
Ref<TImage> LoadImage(const Ref<TPixmap>& pixmap, int flags = -1);

}  // namespace Platform
