// The program text's font (internal to the platform): every glyph GNU Unifont draws in the
// Basic Multilingual Plane, 16 rows high and 8 or 16 pixels wide, generated at build time
// (tools/fontgen) as the bits alone behind a table of 256 blocks.
//
// What the font lacks, or what is no glyph to be read (a control character), is drawn as a
// replacement box: 8 pixels wide in the plane, 16 beyond it, where most of what is typed
// (emoji, the rarer ideographs) is wide.
#pragma once

#include <cstdint>

namespace Platform::UnicodeFont {

constexpr int kHeight = 16;

// The glyph of a code point: 16 rows of width / 8 bytes each, top row first, leftmost pixel
// in the high bit; nullptr (width 0) when the text draws the box for it instead.
const unsigned char* Glyph(char32_t code, int& width);
// The width of the code point's cell: its glyph's, or its box's.
int Width(char32_t code);
// The width of the box drawn for a code point without a glyph.
constexpr int BoxWidth(char32_t code) { return code > 0xFFFF ? 16 : 8; }

// The generated tables. A block of 256 code points: the first 16-byte unit of its glyphs in
// kBits, and a bit for each of its code points that has a glyph and for each wide one (a
// narrow glyph takes one unit, a wide one two).
struct TBlock {
  std::uint32_t first;
  std::uint64_t present[4], wide[4];
};
constexpr int kBlockCount = 256;
extern const TBlock kBlocks[kBlockCount];
extern const unsigned char kBits[];
extern const std::uint32_t kBitsSize;

}  // namespace Platform::UnicodeFont
