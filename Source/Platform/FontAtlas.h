// Where the built-in font's glyphs lie in the atlas texture (internal to the platform).
//
// 32 glyph cells a row, then one row of white cells, so that solid quads and text share a
// texture and a draw. The backend makes the atlas's pixels; the queue and the text drawing
// only need their coordinates.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/FontData.h"

namespace Platform::Render::FontAtlas {

constexpr int kColumns = 32;
constexpr int kGlyphRows = FontData::kGlyphCount / kColumns;
constexpr int kWidth = kColumns * FontData::kGlyphWidth;
constexpr int kHeight = (kGlyphRows + 1) * FontData::kGlyphHeight;
// The centre of a white cell: every sample of it is opaque white.
constexpr float kWhiteU = 4.0f / kWidth;
constexpr float kWhiteV = (kGlyphRows * FontData::kGlyphHeight + 8.0f) / kHeight;

// The atlas's RGBA pixels: white, opaque where a glyph sets a pixel and in the white row.
std::vector<std::uint8_t> Pixels();
// The atlas texture coordinates of a glyph; false when the font lacks it.
bool GlyphCell(unsigned codePoint, float& u0, float& v0, float& u1, float& v1);

}  // namespace Platform::Render::FontAtlas
