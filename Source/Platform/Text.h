// A program's own text, in any language: what players type and what a game shows.
//
// Text is UTF-8; ill-formed bytes draw as U+FFFD (Utf8.h). Each character takes a cell 16
// pixels high, 8 pixels wide, or 16 for the wide characters of East Asian scripts, drawn as
// GNU Unifont draws it. A character the font cannot draw (beyond the Basic Multilingual Plane,
// such as an emoji, or absent from the font) and a control character are one outlined box:
// 16 pixels wide beyond the plane, where most characters are wide, else 8. No shaping, no
// right-to-left: characters are drawn one after another, left to right. The shell's own text
// (DrawText, Draw.h) keeps its 8-pixel cells whatever it holds.
#pragma once

#include <string_view>

namespace Platform {

// The width of the character's cell: 8 or 16.
int CharacterWidth(char32_t code);
// The width of the whole text: the sum of its cells.
int UnicodeTextWidth(std::string_view text);
// Draws the text with the first cell's top-left at (x, y) plus the origin, in the current
// colour, blend and clip, like DrawText.
void DrawUnicodeText(std::string_view text, float x, float y);

}  // namespace Platform
