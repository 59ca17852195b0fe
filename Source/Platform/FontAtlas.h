// Where the fonts' glyphs lie in the atlas texture (internal to the platform).
//
// 32 cells of the built-in font a row, then one row of white cells, so that solid quads and
// text share a texture and a draw; below them, rows of 8-pixel units that cache the glyphs of
// the program's text (UnicodeFont.h). A program glyph is placed there, and must be sent to
// the GPU, the first time it is drawn (a wide one takes two units of a row): the atlas does not
// carry 60,000 glyphs to the GPU at start-up. When no room is left the cache starts again
// empty, after whatever is queued has been drawn from it. The replacement boxes have cells of
// their own that stay. The backend makes the atlas's pixels; the queue and the text drawing
// only need their coordinates.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/FontData.h"

namespace Platform::Render::FontAtlas {

constexpr int kColumns = 32;
constexpr int kGlyphRows = FontData::kGlyphCount / kColumns;
constexpr int kWidth = kColumns * FontData::kGlyphWidth;
// The first row of the program glyphs' cache, and the cache's rows of units: as many as
// bring the atlas to 2048 rows, a size every WebGL2 device takes.
constexpr int kCacheTop = (kGlyphRows + 1) * FontData::kGlyphHeight;
constexpr int kHeight = 2048;
constexpr int kUnit = 8;
constexpr int kUnitsPerRow = kWidth / kUnit;
constexpr int kCacheRows = (kHeight - kCacheTop) / 16;
// The units of the first cache row the two boxes keep (narrow, then wide, then one unused).
constexpr int kBoxUnits = 4;
// The units left for glyphs: a frame that draws more distinct glyphs than fit (at most this
// many narrow ones, or half as many wide) flushes and starts the cache again.
constexpr int kCacheUnits = kCacheRows * kUnitsPerRow - kBoxUnits;
// The centre of a white cell: every sample of it is opaque white.
constexpr float kWhiteU = 4.0f / kWidth;
constexpr float kWhiteV = (kGlyphRows * FontData::kGlyphHeight + 8.0f) / kHeight;

// The atlas's RGBA pixels: white, opaque where a glyph sets a pixel (the built-in font's,
// the boxes' and the program glyphs cached now) and in the white row.
std::vector<std::uint8_t> Pixels();
// The atlas texture coordinates of a glyph of the built-in font; false when the font lacks it.
bool GlyphCell(unsigned codePoint, float& u0, float& v0, float& u1, float& v1);

// A rectangle of atlas pixels 16 rows high.
struct TCell {
  int x, y, width;
};
// The cell that draws a code point in the program's text: its glyph's in the cache, or its
// box's. `placed`: the glyph has just been placed and its pixels (CellPixels) must go to the
// GPU. False when the glyph is not cached and the cache is full (see Restart).
bool ProgramCell(char32_t code, TCell& cell, bool& placed);
// Empties the cache: what was drawn from it must have been drawn already.
void Restart();
// The RGBA pixels of the cell that draws a code point (cell width x 16, top row first).
void CellPixels(char32_t code, std::uint8_t* rgba);
// The texture coordinates of a cell.
void Coordinates(const TCell& cell, float& u0, float& v0, float& u1, float& v1);

}  // namespace Platform::Render::FontAtlas
