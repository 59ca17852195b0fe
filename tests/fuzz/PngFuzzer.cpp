// Fuzzes the PNG decoder with any bytes: it never crashes, leaks or reads out of bounds (the
// sanitizers watch), what it accepts lies within the limits, and what it gives back is a
// fixed point: the pixels written as a plain RGBA PNG decode to the same pixels (checked for
// pictures of up to 256 x 256 pixels).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Platform/ImageFile.h"
#include "PngFiles.h"

using namespace Platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const Ref<TPixmap> pixmap = DecodePng(data, size, error);
  if (!pixmap) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const int w = pixmap->Width(), h = pixmap->Height();
  if (w < 1 || h < 1 || w > kMaxPictureSide || h > kMaxPictureSide ||
      pixmap->Format() != PF_RGBA8888 || pixmap->Pitch() != 4 * w)
    std::abort();
  // The round trip only for small pictures: a few kilobytes of input can inflate to 2048 x
  // 2048 pixels, and writing those again at every such input would make the run mostly the
  // writer's, and its memory the allocator's, not the decoder's.
  if (static_cast<long>(w) * h > 256 * 256) return 0;
  PngPicture again;
  again.width = w;
  again.height = h;
  again.colorType = 6;
  for (int y = 0; y < h; ++y)
    for (int i = 0; i < 4 * w; ++i) again.samples.push_back(pixmap->Row(y)[i]);
  const auto file = EncodePng(again);
  const Ref<TPixmap> decoded = DecodePng(file.data(), file.size(), error);
  if (!decoded) std::abort();
  for (int y = 0; y < h; ++y)
    if (std::memcmp(decoded->Row(y), pixmap->Row(y), 4 * static_cast<std::size_t>(w)) != 0)
      std::abort();
  return 0;
}
