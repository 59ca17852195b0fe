#include "Platform/FontAtlas.h"

namespace Platform::Render::FontAtlas {

std::vector<std::uint8_t> Pixels() {
  std::vector<std::uint8_t> pixels(kWidth * kHeight * 4, 255);
  for (unsigned code = 0; code < FontData::kGlyphCount; ++code) {
    const int cellX = code % kColumns * FontData::kGlyphWidth;
    const int cellY = code / kColumns * FontData::kGlyphHeight;
    for (int row = 0; row < FontData::kGlyphHeight; ++row)
      for (int col = 0; col < FontData::kGlyphWidth; ++col) {
        const bool on = FontData::kPresent[code] && (FontData::kGlyphs[code][row] >> (7 - col) & 1);
        pixels[((cellY + row) * kWidth + cellX + col) * 4 + 3] = on ? 255 : 0;
      }
  }
  return pixels;
}

bool GlyphCell(unsigned codePoint, float& u0, float& v0, float& u1, float& v1) {
  if (codePoint >= FontData::kGlyphCount || !FontData::kPresent[codePoint]) return false;
  const float x = float(codePoint % kColumns * FontData::kGlyphWidth);
  const float y = float(codePoint / kColumns * FontData::kGlyphHeight);
  u0 = x / kWidth;
  u1 = (x + FontData::kGlyphWidth) / kWidth;
  v0 = y / kHeight;
  v1 = (y + FontData::kGlyphHeight) / kHeight;
  return true;
}

}  // namespace Platform::Render::FontAtlas
