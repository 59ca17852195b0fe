#include "Platform/FontAtlas.h"

#include "Platform/UnicodeFont.h"

namespace Platform::Render::FontAtlas {

namespace {

constexpr int kUnits = kCacheRows * kUnitsPerRow;
constexpr char32_t kNoCode = 0xFFFFFFFF;
static_assert(kUnits < 0xFFFF, "a unit's number, plus one, fits the code points' table");
static_assert(kCacheRows > 0 && kHeight % 16 == 0);

// The glyphs cached now: the first unit of each code point's (plus one; 0: not cached), and
// the code point whose glyph starts at each unit. Tables, not a map: looking a glyph up
// allocates nothing, and the cache's memory is fixed.
struct TCache {
  std::uint16_t unitOf[0x10000] = {};
  char32_t codeAt[kUnits];
  int next = kBoxUnits;
  TCache() {
    for (char32_t& code : codeAt) code = kNoCode;
  }
};

TCache& cache = *new TCache;  // never destroyed: text may be drawn during static destruction

TCell CellAt(int unit, int width) {
  return {unit % kUnitsPerRow * kUnit, kCacheTop + unit / kUnitsPerRow * 16, width};
}

// The boxes' cells: the narrow one at the first unit, the wide one at the next two.
TCell BoxCell(int width) { return CellAt(width == 16 ? 1 : 0, width); }

// Writes the alpha of the cell that draws a code point into RGBA pixels `pitch` pixels a row
// (the colour is white already): its glyph's bits, or the box, an outline a pixel in from the
// cell's sides and two rows in from its top and bottom.
void PutCell(char32_t code, std::uint8_t* rgba, int pitch) {
  int width = 0;
  const unsigned char* bits = UnicodeFont::Glyph(code, width);
  if (!bits) width = UnicodeFont::BoxWidth(code);
  const int bytes = width / 8;
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < width; ++col) {
      bool on;
      if (bits) {
        on = bits[row * bytes + col / 8] >> (7 - col % 8) & 1;
      } else {
        const bool across = col >= 1 && col <= width - 2, down = row >= 2 && row <= 13;
        on = across && down && (col == 1 || col == width - 2 || row == 2 || row == 13);
      }
      rgba[(row * pitch + col) * 4 + 3] = on ? 255 : 0;
    }
}

}  // namespace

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
  for (std::size_t i = std::size_t{kCacheTop} * kWidth * 4 + 3; i < pixels.size(); i += 4)
    pixels[i] = 0;
  // The boxes (a code point without a glyph in the plane, and one beyond it), then the
  // glyphs cached now: the GPU's copy is made again from main memory whole.
  const auto put = [&pixels](char32_t code, const TCell& cell) {
    PutCell(code, &pixels[(std::size_t{unsigned(cell.y)} * kWidth + cell.x) * 4], kWidth);
  };
  put(0, BoxCell(8));
  put(0x10000, BoxCell(16));
  for (int unit = kBoxUnits; unit < cache.next; ++unit) {
    const char32_t code = cache.codeAt[unit];
    if (code == kNoCode) continue;
    int width = 0;
    UnicodeFont::Glyph(code, width);
    put(code, CellAt(unit, width));
  }
  return pixels;
}

void Coordinates(const TCell& cell, float& u0, float& v0, float& u1, float& v1) {
  u0 = float(cell.x) / kWidth;
  u1 = float(cell.x + cell.width) / kWidth;
  v0 = float(cell.y) / kHeight;
  v1 = float(cell.y + 16) / kHeight;
}

bool GlyphCell(unsigned codePoint, float& u0, float& v0, float& u1, float& v1) {
  if (codePoint >= FontData::kGlyphCount || !FontData::kPresent[codePoint]) return false;
  const int x = codePoint % kColumns * FontData::kGlyphWidth;
  const int y = codePoint / kColumns * FontData::kGlyphHeight;
  Coordinates({x, y, FontData::kGlyphWidth}, u0, v0, u1, v1);
  return true;
}

bool ProgramCell(char32_t code, TCell& cell, bool& placed) {
  placed = false;
  int width = 0;
  if (!UnicodeFont::Glyph(code, width)) {
    cell = BoxCell(UnicodeFont::BoxWidth(code));
    return true;
  }
  if (const int known = cache.unitOf[code]) {
    cell = CellAt(known - 1, width);
    return true;
  }
  const int units = width / kUnit;
  int unit = cache.next;
  if (unit % kUnitsPerRow + units > kUnitsPerRow) unit += kUnitsPerRow - unit % kUnitsPerRow;
  if (unit + units > kUnits) return false;
  cache.unitOf[code] = static_cast<std::uint16_t>(unit + 1);
  cache.codeAt[unit] = code;
  cache.next = unit + units;
  cell = CellAt(unit, width);
  placed = true;
  return true;
}

void Restart() {
  for (int unit = kBoxUnits; unit < cache.next; ++unit) {
    char32_t& code = cache.codeAt[unit];
    if (code != kNoCode) cache.unitOf[code] = 0;
    code = kNoCode;
  }
  cache.next = kBoxUnits;
}

void CellPixels(char32_t code, std::uint8_t* rgba) {
  int width = 0;
  if (!UnicodeFont::Glyph(code, width)) width = UnicodeFont::BoxWidth(code);
  for (int i = 0; i < width * 16 * 4; ++i) rgba[i] = 255;
  PutCell(code, rgba, width);
}

}  // namespace Platform::Render::FontAtlas
