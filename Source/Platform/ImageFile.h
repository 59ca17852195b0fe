// Pictures from PNG files, for programs that show art of their own (the shell loads none).
//
// Every PNG an artist may save decodes (palette, grey, grey with alpha, RGB, RGBA, 8 or 16
// bits a channel, interlaced or not) into RGBA of 8 bits a channel, top row first; alpha stays
// alpha and no colour is keyed. Refused: a file over kMaxPictureFileBytes, before it is read,
// and a picture wider or higher than kMaxPictureSide (the smallest texture side WebGL2
// guarantees, so a picture that loads draws on every target), from its header, before any
// memory is taken for its pixels.
// A file that cannot be used gives Null and one line on stderr naming the file and what is
// wrong; the program goes on. Paths are UTF-8 on every target. Built into the picture library
// (varnel_pictures), which brings libpng and zlib with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Image.h"
#include "Platform/Pixmap.h"

namespace Platform {

constexpr std::size_t kMaxPictureFileBytes = std::size_t{64} << 20;  // 64 MiB
constexpr int kMaxPictureSide = 2048;

// The PNG held in data as a new RGBA pixmap; Null, and what is wrong in error, when it is not
// one the limits allow.
Ref<TPixmap> DecodePng(const std::uint8_t* data, std::size_t size, std::string& error);
// The PNG file at path as a new RGBA pixmap; Null, and the line on stderr, when it cannot be.
Ref<TPixmap> LoadPixmapFile(std::string_view path);
// The same made into an image: FILTEREDIMAGE scales it smoothly, 0 takes the nearest pixel
// (pixel art). A pixmap from a file always has alpha, so MASKEDIMAGE changes nothing.
Ref<TImage> LoadImageFile(std::string_view path, int flags = FILTEREDIMAGE);

}  // namespace Platform
