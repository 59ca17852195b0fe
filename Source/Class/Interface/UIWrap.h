// UIWrap: text broken into rows that fit a width, for widgets that show many lines.
//
// Pure logic: widths come from the measure given (the program's text calls use
// Platform::CharacterWidth), nothing is drawn. A row is a byte range of the text. Rows break
// at spaces, which the break swallows; a word wider than a row is broken between code points,
// never inside one; "\n" (or "\r\n") always ends a row; every row but an empty paragraph's
// holds at least one code point, so a width smaller than one character still makes progress.
// Leading spaces of a paragraph stay when its first word fits after them.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace UIWrap {

using Measure = int (*)(char32_t);

// Bytes Begin to End (excluded) of the text: trailing spaces at a break are not part of it.
struct Row {
  std::size_t Begin = 0, End = 0;
  bool operator==(const Row&) const = default;
};

// Appends the rows of `text` at `width` pixels to `rows`: at least one (empty text: one
// empty row); each paragraph of "\n" gives its own.
void Wrap(std::string_view text, int width, Measure measure, std::vector<Row>& rows);

}  // namespace UIWrap
