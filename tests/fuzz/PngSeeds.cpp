// Writes the PNG fuzzer's seeds into the folder given: small pictures of every colour type,
// 8 and 16 bits, palettes with transparency, and interlaced ones, made here rather than kept
// as files.
#include <cstdio>
#include <string>

#include "PngFiles.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pngseeds FOLDER\n");
    return 2;
  }
  struct Seed {
    const char* name;
    int colorType, depth;
    bool interlaced;
  };
  const Seed seeds[] = {
      {"grey1", 0, 1, false},        {"grey16-adam7", 0, 16, true}, {"grey-alpha8", 4, 8, false},
      {"rgb8-adam7", 2, 8, true},    {"rgb16", 2, 16, false},       {"rgba8", 6, 8, false},
      {"rgba16-adam7", 6, 16, true}, {"palette4", 3, 4, false},     {"palette8-adam7", 3, 8, true}};
  for (const Seed& s : seeds) {
    PngPicture p;
    p.width = 5;
    p.height = 4;
    p.colorType = s.colorType;
    p.bitDepth = s.depth;
    p.interlaced = s.interlaced;
    const int levels = s.depth == 16 ? 65536 : 1 << s.depth;
    for (int i = 0; i < p.width * p.height * PngChannels(s.colorType); ++i)
      p.samples.push_back(static_cast<std::uint16_t>((i * 2654435761u) % levels));
    if (s.colorType == 3) {
      for (int i = 0; i < 1 << s.depth; ++i)
        p.palette.push_back({std::uint8_t(i * 17), std::uint8_t(255 - i), std::uint8_t(i * 5)});
      p.paletteAlpha = {0, 100, 200};
    }
    if (!WriteFileBytes(std::string(argv[1]) + "/" + s.name + ".png", EncodePng(p))) return 1;
  }
  return 0;
}
