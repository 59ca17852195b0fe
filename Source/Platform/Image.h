// TImage: a drawable image made from a pixmap.
//
// An image's pixels go to the renderer once, when it is made, and live there (in main memory,
// with a copy in GL while graphics are open; images with the same pixels share them); the
// image keeps only what drawing needs to know about them: its size, its flags, which pixels
// are opaque. Images can be made (and tested) before or without graphics. Filtered images are
// scaled bilinearly with clamped edges; unfiltered ones take the nearest pixel. Images are shared
// by Ref and not copied.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Holdings.h"
#include "Platform/Object.h"
#include "Platform/Pixmap.h"
#include "Platform/Renderer.h"

namespace Platform {

constexpr int FILTEREDIMAGE = 1;
constexpr int MASKEDIMAGE = 2;

// A rectangle of an image's pixels: columns x to x + w - 1, rows y to y + h - 1.
struct TPixelRect {
  int x, y, w, h;
  bool operator==(const TPixelRect&) const = default;
};

// When every alpha is 0 or 255 and a few rectangles cover the opaque pixels exactly: those
// rectangles (none when no pixel is opaque), rows top first. Otherwise false. rgba is tightly
// packed.
bool FindOpaqueRects(const std::uint8_t* rgba, int width, int height,
                     std::vector<TPixelRect>& rects);

class TImage : public TObject {
 public:
  TImage(const TPixmap& rgba, int flags);
  ~TImage() override;
  TImage(const TImage&) = delete;
  TImage& operator=(const TImage&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Flags() const { return flags_; }
  bool Opaque() const { return opaque_; }  // every pixel has alpha 255
  // True when the alpha is only 0 or 255 and OpaqueRects cover exactly the 255 ones: drawn
  // opaquely at natural size, the image is those rectangles.
  bool HasOpaqueRects() const { return hasOpaqueRects_; }
  const std::vector<TPixelRect>& OpaqueRects() const { return opaqueRects_; }
  // A copy of the pixels, tightly packed RGBA, as the renderer keeps them.
  std::vector<std::uint8_t> Pixels() const;
  Render::Texture Texture() const { return texture_; }

 private:
  int width_, height_, flags_;
  bool opaque_, hasOpaqueRects_;
  std::vector<TPixelRect> opaqueRects_;
  Render::Texture texture_;
  TLiveCount<TImage> live_;
};

// A new image from the pixmap, or Null for a Null pixmap. Flags -1 means the automatic
// flags, MASKEDIMAGE | FILTEREDIMAGE. With MASKEDIMAGE a pixmap without alpha is first
// colour-keyed with the mask colour (see SetMaskColor); an RGBA pixmap keeps its alpha.
Ref<TImage> LoadImage(const Ref<TPixmap>& pixmap, int flags = -1);

// The colour that LoadImage makes transparent in pixmaps without alpha; black until set.
void SetMaskColor(int red, int green, int blue);
void GetMaskColor(int& red, int& green, int& blue);

}  // namespace Platform
