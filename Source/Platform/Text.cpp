/*
 * Measures and draws UTF-8 text one character at a time; both take widths from CharacterWidth, so
 * text is drawn as wide as it was measured.
 */
#include "Platform/Text.h"

#include <cmath>

#include "Platform/Draw.h"
#include "Platform/DrawingState.h"
#include "Platform/Renderer.h"
#include "Platform/UnicodeFont.h"
#include "Platform/Utf8.h"

namespace Platform {

int CharacterWidth(char32_t code) { return UnicodeFont::Width(code); }

int UnicodeTextWidth(std::string_view text) {
  int width = 0;
  for (std::size_t pos = 0; pos < text.size();) width += CharacterWidth(Utf8::Next(text, pos));
  return width;
}

void DrawUnicodeText(std::string_view text, float x, float y) {
  if (!Render::Active()) return;
  float originX = 0, originY = 0;
  GetOrigin(originX, originY);
  const float top = y + originY;
  float left = x + originX;
  // A NaN top would pass the range test below, because comparisons with NaN are false.
  if (!std::isfinite(left) || !std::isfinite(top)) return;
  if (top >= Render::Height() || top + UnicodeFont::kHeight <= 0) return;
  const Render::Tint tint = Drawing::Tint();
  const Render::Mode mode = Drawing::Mode();
  // Holds for the whole text: left grows by whole widths, so its fraction does not change.
  const bool exact = left == std::floor(left) && top == std::floor(top);
  for (std::size_t pos = 0; pos < text.size() && left < Render::Width();) {
    const char32_t code = Utf8::Next(text, pos);
    const int width = CharacterWidth(code);
    if (left + width > 0) {
      // Glyphs left of the target are never placed in the atlas: only what shows takes room.
      float u0, v0, u1, v1;
      Render::ProgramGlyphCell(code, u0, v0, u1, v1);
      Render::Quad(Render::kAtlas, mode, exact, left, top, left + width, top + UnicodeFont::kHeight,
                   u0, v0, u1, v1, tint);
    }
    // Skipped characters advance too: with 8-pixel cells starting at -20, the third, at -4, is the
    // first drawn.
    left += width;
  }
}

}  // namespace Platform
