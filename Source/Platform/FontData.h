// The built-in 8 x 16 font's glyphs, generated at build time from GNU Unifont.
// Each glyph is 16 rows of 8 pixels, top row first, leftmost pixel in the high bit.
#pragma once

namespace Platform::FontData {

constexpr unsigned kGlyphCount = 0x500;  // code points U+0000 .. U+04FF
constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

extern const unsigned char kGlyphs[kGlyphCount][16];
extern const bool kPresent[kGlyphCount];  // the font has a glyph for the code point

}  // namespace Platform::FontData
