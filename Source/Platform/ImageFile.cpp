#include "Platform/ImageFile.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Platform/FileBytes.h"

namespace Platform {

namespace {

// libpng's own message, told as what is wrong with the file.
std::string Damage(const char* message) {
  const std::string_view text = message;
  if (text.find("CRC") != std::string_view::npos)
    return "damaged: a checksum does not match (" + std::string(text) + ")";
  if (text.find("end of data") != std::string_view::npos ||
      text.find("Not enough image data") != std::string_view::npos ||
      text.find("Read Error") != std::string_view::npos)
    return "truncated: the file ends before the picture does";
  return "damaged: " + std::string(text);
}

// The 8-bit sRGB level of a linear one (0..1), by the plain power of 2.2 that libpng's simplified
// API takes sRGB to be.
std::uint8_t EncodeSrgb(double linear) {
  return static_cast<std::uint8_t>(
      std::lround(std::pow(std::clamp(linear, 0.0, 1.0), 1 / 2.2) * 255));
}

// This libpng's direct 16-to-8-bit reading of an interlaced picture mixes up rows of its
// passes; its 16-bit linear reading does not. So such a picture is read linear, alpha
// premultiplied, and brought to 8-bit sRGB here, as the direct reading would have done (within
// one level). Only the header is in memory when it is called: the pixel rows are taken here.
bool FinishInterlaced16(png_image& image, TPixmap& pixmap) {
  image.format = PNG_FORMAT_LINEAR_RGB_ALPHA;
  std::vector<std::uint16_t> linear(static_cast<std::size_t>(image.width) * image.height * 4);
  if (!png_image_finish_read(&image, nullptr, linear.data(), 0, nullptr)) return false;
  for (int y = 0; y < pixmap.Height(); ++y) {
    const std::uint16_t* in = linear.data() + static_cast<std::size_t>(y) * image.width * 4;
    std::uint8_t* out = pixmap.Row(y);
    for (int x = 0; x < pixmap.Width(); ++x, in += 4, out += 4) {
      const double alpha = in[3] / 65535.0;
      for (int c = 0; c < 3; ++c) out[c] = alpha > 0 ? EncodeSrgb(in[c] / 65535.0 / alpha) : 0;
      out[3] = static_cast<std::uint8_t>((in[3] * 255 + 32767) / 65535);
    }
  }
  return true;
}

}  // namespace

Ref<TPixmap> DecodePng(const std::uint8_t* data, std::size_t size, std::string& error) {
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
    error = "not a PNG file";
    return nullptr;
  }
  // The simplified API keeps libpng's error jumps within libpng's own frames.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    error = Damage(image.message);
    png_image_free(&image);
    return nullptr;
  }
  // Only the header is read so far: nothing is taken for the pixels of a picture refused.
  if (image.width > kMaxPictureSide || image.height > kMaxPictureSide) {
    error = "too large: " + std::to_string(image.width) + " x " + std::to_string(image.height) +
            " pixels, over the limit of " + std::to_string(kMaxPictureSide) + " x " +
            std::to_string(kMaxPictureSide);
    png_image_free(&image);
    return nullptr;
  }
  // The header is the first chunk, its interlace method the last of its 13 bytes.
  const bool interlaced16 = (image.format & PNG_FORMAT_FLAG_LINEAR) && size > 28 && data[28] != 0;
  image.format = PNG_FORMAT_RGBA;
  // 16-bit channels without a gamma chunk are taken as sRGB like 8-bit ones (libpng would
  // otherwise take them as linear and brighten them), so 0x8080 reads as 0x80.
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  Ref<TPixmap> pixmap =
      CreatePixmap(static_cast<int>(image.width), static_cast<int>(image.height), PF_RGBA8888, 4);
  const bool read = pixmap && (interlaced16 ? FinishInterlaced16(image, *pixmap)
                                            : png_image_finish_read(&image, nullptr, pixmap->Row(0),
                                                                    pixmap->Pitch(), nullptr));
  if (!read) {
    error = pixmap ? Damage(image.message) : "empty picture";
    png_image_free(&image);
    return nullptr;
  }
  return pixmap;
}

Ref<TPixmap> LoadPixmapFile(std::string_view path) {
  const std::string name(path);
  std::vector<std::uint8_t> bytes;
  std::string error;
  Ref<TPixmap> pixmap;
  if (ReadWholeFile(name, kMaxPictureFileBytes, bytes, error)) pixmap = DecodePng(bytes.data(), bytes.size(), error);
  if (!pixmap) std::fprintf(stderr, "picture %s: %s\n", name.c_str(), error.c_str());
  return pixmap;
}

Ref<TImage> LoadImageFile(std::string_view path, int flags) {
  Ref<TPixmap> pixmap = LoadPixmapFile(path);
  return pixmap ? LoadImage(pixmap, flags & FILTEREDIMAGE) : nullptr;
}

}  // namespace Platform
