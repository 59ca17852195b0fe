#include "Platform/UnicodeFont.h"

#include <bit>

namespace Platform::UnicodeFont {

namespace {

// The bits of `words` (256 bits, one per code point of a block) below bit `index`.
int BitsBefore(const std::uint64_t (&words)[4], unsigned index) {
  int count = 0;
  for (unsigned w = 0; w < index / 64; ++w) count += std::popcount(words[w]);
  const unsigned rest = index % 64;
  if (rest) count += std::popcount(words[index / 64] & ((std::uint64_t{1} << rest) - 1));
  return count;
}

bool Has(const std::uint64_t (&words)[4], unsigned index) {
  return words[index / 64] >> (index % 64) & 1;
}

// C0 and C1 controls and DEL: they steer text rather than show in it, and the font's glyphs
// for them (their names in a dashed frame) would read as text.
bool Control(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

}  // namespace

const unsigned char* Glyph(char32_t code, int& width) {
  width = 0;
  if (code > 0xFFFF || Control(code)) return nullptr;
  const TBlock& block = kBlocks[code >> 8];
  const unsigned index = code & 0xFF;
  if (!Has(block.present, index)) return nullptr;
  width = Has(block.wide, index) ? 16 : 8;
  const std::uint32_t unit =
      block.first + BitsBefore(block.present, index) + BitsBefore(block.wide, index);
  return kBits + std::size_t{unit} * 16;
}

int Width(char32_t code) {
  int width = 0;
  return Glyph(code, width) ? width : BoxWidth(code);
}

}  // namespace Platform::UnicodeFont
