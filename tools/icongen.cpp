// Build-time tool: draws Varnel's icon, two overlapping windows in the program's own look
// (blue-grey gradient bodies, a darker title bar, dark outlines) with a "V" from the built-in
// font on the front one, into pixmaps of the program's platform layer, and writes each size
// as a PNG. Every size is drawn at its own resolution, so small icons stay sharp.
//
// Usage: icongen <output folder> <size>...   writes <folder>/<size>.png for each size
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/FontData.h"
#include "Platform/Pixmap.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#include <stb/stb_image_write.h>

namespace {

struct Rgb {
  int r, g, b;
};

constexpr Rgb kOutline{48, 56, 72};
constexpr Rgb kTitleTop{150, 168, 196};
constexpr Rgb kTitleBottom{96, 112, 140};
constexpr Rgb kBodyTop{184, 200, 224};
constexpr Rgb kBodyBottom{136, 152, 172};
constexpr Rgb kLetter{32, 40, 56};

int Packed(Rgb c) { return static_cast<int>(0xFF000000u | c.r << 16 | c.g << 8 | c.b); }

Rgb Mix(Rgb a, Rgb b, int num, int den) {
  auto mix = [&](int x, int y) { return x + (y - x) * num / std::max(den, 1); };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

// One window of the icon: outline, title bar and body, each filled with a vertical gradient.
void DrawWindow(const Platform::Ref<Platform::TPixmap>& icon, int x, int y, int w, int h) {
  int border = std::max(1, w / 48);
  int title = std::max(2, h / 6);
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      bool edge = i < border || j < border || i >= w - border || j >= h - border;
      Rgb c = edge                            ? kOutline
              : j < title                     ? Mix(kTitleTop, kTitleBottom, j, title)
              : j < title + border            ? kOutline
                                              : Mix(kBodyTop, kBodyBottom, j - title, h - title);
      Platform::WritePixel(icon, x + i, y + j, Packed(c));
    }
  }
}

// The glyph's letter, scaled to fill a box: each box pixel takes the glyph pixel under its
// centre, within the rows and columns the glyph actually inks.
void DrawLetter(const Platform::Ref<Platform::TPixmap>& icon, char letter, int x, int y, int w,
                int h) {
  const unsigned char* rows = Platform::FontData::kGlyphs[static_cast<unsigned char>(letter)];
  int top = 16, bottom = -1, left = 8, right = -1;
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 8; ++c)
      if (rows[r] & (0x80 >> c)) {
        top = std::min(top, r), bottom = std::max(bottom, r);
        left = std::min(left, c), right = std::max(right, c);
      }
  if (bottom < 0) return;
  int gw = right - left + 1, gh = bottom - top + 1;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      int r = top + (2 * j + 1) * gh / (2 * h), c = left + (2 * i + 1) * gw / (2 * w);
      if (rows[r] & (0x80 >> c)) Platform::WritePixel(icon, x + i, y + j, Packed(kLetter));
    }
}

bool WriteIcon(const std::string& folder, int size) {
  auto icon = Platform::CreatePixmap(size, size, Platform::PF_RGBA8888, 1);
  if (!icon) return false;
  int back = size * 5 / 8, front = size * 3 / 4;
  DrawWindow(icon, 0, 0, back, back * 3 / 4);
  int fx = size - front, fy = size - front * 7 / 8;
  DrawWindow(icon, fx, fy, front, front * 7 / 8);
  int title = std::max(2, front * 7 / 8 / 6);
  int margin = std::max(2, front / 5);
  DrawLetter(icon, 'V', fx + margin, fy + title + margin / 2, front - 2 * margin,
             front * 7 / 8 - title - margin);
  std::string path = folder + "/" + std::to_string(size) + ".png";
  return stbi_write_png(path.c_str(), size, size, 4, icon->Row(0), icon->Pitch()) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: icongen <output folder> <size>...\n");
    return 2;
  }
  for (int a = 2; a < argc; ++a) {
    int size = std::atoi(argv[a]);
    if (size < 16 || !WriteIcon(argv[1], size)) {
      std::fprintf(stderr, "icongen: cannot write the %s pixel icon\n", argv[a]);
      return 1;
    }
  }
  return 0;
}
