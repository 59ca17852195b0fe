#include "Platform/ImageFile.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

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

// The whole file, unless it is missing, unreadable or over the limit (error then says which).
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
  // SDL opens UTF-8 paths on every target (Windows' own calls want UTF-16).
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) {
    error = std::string("cannot be opened (") + SDL_GetError() + ")";
    return false;
  }
  // A folder opens, tells a size of its own and reads nothing: the first byte says which.
  const Sint64 size = SDL_RWsize(file);
  std::uint8_t first = 0;
  if (size > 0 && (SDL_RWread(file, &first, 1, 1) != 1 || SDL_RWseek(file, 0, RW_SEEK_SET) != 0)) {
    SDL_RWclose(file);
    error = "cannot be read";
    return false;
  }
  constexpr std::size_t kLimit = kMaxPictureFileBytes;
  if (size > static_cast<Sint64>(kLimit)) {
    SDL_RWclose(file);
    error = "too large: " + std::to_string(size) + " bytes, over the limit of " +
            std::to_string(kLimit >> 20) + " MiB";
    return false;
  }
  // A size the file cannot tell (a pipe) is read a block at a time up to the limit.
  bytes.resize(size >= 0 ? static_cast<std::size_t>(size) : 0);
  std::size_t got = 0;
  for (std::size_t n = 1; got < bytes.size() && n > 0; got += n)
    n = SDL_RWread(file, bytes.data() + got, 1, bytes.size() - got);
  if (size < 0) {
    std::uint8_t block[65536];
    for (std::size_t n; (n = SDL_RWread(file, block, 1, sizeof block)) > 0;) {
      if (got + n > kLimit) {
        SDL_RWclose(file);
        error = "too large: over the limit of " + std::to_string(kLimit >> 20) + " MiB";
        return false;
      }
      bytes.insert(bytes.end(), block, block + n);
      got += n;
    }
  }
  SDL_RWclose(file);
  if (got != bytes.size()) {
    error = "cannot be read";
    return false;
  }
  return true;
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
  if (ReadWholeFile(name, bytes, error)) pixmap = DecodePng(bytes.data(), bytes.size(), error);
  if (!pixmap) std::fprintf(stderr, "picture %s: %s\n", name.c_str(), error.c_str());
  return pixmap;
}

Ref<TImage> LoadImageFile(std::string_view path, int flags) {
  Ref<TPixmap> pixmap = LoadPixmapFile(path);
  return pixmap ? LoadImage(pixmap, flags & FILTEREDIMAGE) : nullptr;
}

}  // namespace Platform
