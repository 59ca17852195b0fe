// PngFiles: small PNG files made by the tests themselves with libpng's writer, for the picture
// loader's tests and the fuzz target's seeds; no picture file is kept in the repository.
//
// A picture is given as the samples the file stores: per pixel, one palette index (colour
// type 3), one grey, grey and alpha, red green blue, or those and alpha (types 0, 4, 2, 6),
// each within the bit depth. Chunks can be made by hand for files libpng would not write.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct PngPicture {
  int width = 1, height = 1;
  int colorType = 6;  // as the file's header says: 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
  int bitDepth = 8;
  bool interlaced = false;                           // Adam7
  std::vector<std::uint16_t> samples;                // rows top first
  std::vector<std::array<std::uint8_t, 3>> palette;  // colour type 3
  std::vector<std::uint8_t> paletteAlpha;            // its tRNS chunk, when not empty
};

// Channels per pixel of a colour type.
int PngChannels(int colorType);
// The file's bytes.
std::vector<std::uint8_t> EncodePng(const PngPicture& picture);
// One chunk: length, type, data and its CRC.
std::vector<std::uint8_t> PngChunk(const std::string& type, const std::vector<std::uint8_t>& data);
// The file's signature and a header chunk for width x height RGBA, 8 bits (no pixels).
std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height);
// Writes bytes to the file at path (a UTF-8 path on every target); false when it cannot.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
