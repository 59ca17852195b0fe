/*
 * Builds PNG bytes in memory, as whole pictures through libpng's writer or as single chunks put
 * together by hand, and writes bytes to disk. For a picture, the samples are spread into byte
 * rows, and libpng passes the encoded stream piece by piece to a callback that appends it to a
 * vector. The chunk and header builders go round libpng and write big-endian fields themselves, so
 * a file can claim things that libpng would refuse to write.
 */
#include "PngFiles.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <filesystem>
#include <fstream>

// Types 0 and 3 store one sample a pixel and take the default, and so does an unknown type: a bad
// type is not reported here.
int PngChannels(int colorType) {
  switch (colorType) {
    case 2:
      return 3;
    case 4:
      return 2;
    case 6:
      return 4;
    default:
      return 1;
  }
}

namespace {
// The io pointer is the vector given to png_set_write_fn, so the pieces must be added at its end
// in the order they come.
void Append(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}
void NoFlush(png_structp) {}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Most significant byte first, as PNG stores numbers: 1024 goes out as 00 00 04 00.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}
}  // namespace

std::vector<std::uint8_t> EncodePng(const PngPicture& p) {
  std::vector<std::uint8_t> out;
  // Rows as libpng takes them with packing on: a byte a sample below 8 bits, big-endian pairs
  // at 16.
  const int channels = PngChannels(p.colorType);
  const int bytesPerSample = p.bitDepth == 16 ? 2 : 1;
  std::vector<std::vector<png_byte>> rows(p.height);
  for (int y = 0; y < p.height; ++y)
    for (int i = 0; i < p.width * channels; ++i) {
      // The samples are one flat array that must hold width * height * channels values: in an RGB
      // picture 3 wide, row 1 starts at index 9.
      const std::uint16_t s = p.samples[static_cast<std::size_t>(y) * p.width * channels + i];
      if (bytesPerSample == 2) rows[y].push_back(static_cast<png_byte>(s >> 8));
      rows[y].push_back(static_cast<png_byte>(s));
    }
  std::vector<png_bytep> rowPointers;
  // These point into the rows' own storage, so the rows must stay unchanged until the image is
  // written.
  for (auto& row : rows) rowPointers.push_back(row.data());

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, Append, NoFlush);
  png_set_IHDR(png, info, p.width, p.height, p.bitDepth, p.colorType,
               p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  for (const auto& c : p.palette) palette.push_back({c[0], c[1], c[2]});
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!p.paletteAlpha.empty())
    png_set_tRNS(png, info, p.paletteAlpha.data(), static_cast<int>(p.paletteAlpha.size()),
                 nullptr);
  png_write_info(png, info);
  // libpng then packs the byte-wide samples itself: at 4 bits, the samples 1 and 2 become the one
  // byte 0x12.
  if (p.bitDepth < 8) png_set_packing(png);
  if (p.interlaced) png_set_interlace_handling(png);
  png_write_image(png, rowPointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::vector<std::uint8_t> PngChunk(const std::string& type, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> out;
  // The length counts the data alone, without the type or the CRC: a header chunk's 13 bytes give
  // 00 00 00 0D.
  Put32(out, static_cast<std::uint32_t>(data.size()));
  // The type has to be four characters: the whole string is written, but the CRC reads exactly
  // four.
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
  crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
  Put32(out, static_cast<std::uint32_t>(crc));
  return out;
}

// The sizes go in unchecked, so the header can claim any 32-bit width and height. The result is 33
// bytes: 8 of signature, then 4 of length, 4 of type, 13 of data and 4 of CRC.
std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> ihdr;
  Put32(ihdr, width);
  Put32(ihdr, height);
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive, not interlaced
  const auto chunk = PngChunk("IHDR", ihdr);
  out.insert(out.end(), chunk.begin(), chunk.end());
  return out;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // From UTF-8 through char8_t, so that Windows opens the name it means.
  const std::u8string name(path.begin(), path.end());
  std::ofstream file(std::filesystem::path(name), std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}
