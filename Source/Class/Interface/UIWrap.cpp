#include "Class/Interface/UIWrap.h"

#include "Platform/Utf8.h"

namespace UIWrap {

namespace {

// One paragraph, bytes begin to end, holding no "\n".
void WrapParagraph(std::string_view text, std::size_t begin, std::size_t end, int width,
                   Measure measure, std::vector<Row>& rows) {
  std::size_t rowBegin = begin, rowEnd = begin;
  long long rowWidth = 0;  // of rowBegin .. rowEnd
  bool filled = false;     // the row holds a word
  std::size_t i = begin;
  while (i < end) {
    long long spaces = 0;
    while (i < end && text[i] == ' ') {
      spaces += measure(U' ');
      ++i;
    }
    const std::size_t wordBegin = i;
    long long word = 0;
    while (i < end && text[i] != ' ') word += measure(Platform::Utf8::Next(text.substr(0, end), i));
    if (wordBegin == i) break;  // spaces at the paragraph's end show nothing
    if (rowWidth + spaces + word <= width) {
      rowEnd = i;
      rowWidth += spaces + word;
      filled = true;
      continue;
    }
    // The word starts a row of its own; the spaces before it are the break.
    if (filled) rows.push_back({rowBegin, rowEnd});
    rowBegin = rowEnd = wordBegin;
    if (word <= width) {
      rowEnd = i;
      rowWidth = word;
      filled = true;
      continue;
    }
    // Too wide for any row: as many code points as fit on each, at least one.
    rowWidth = 0;
    for (std::size_t k = wordBegin; k < i;) {
      const std::size_t at = k;
      const int cell = measure(Platform::Utf8::Next(text.substr(0, end), k));
      if (rowWidth + cell > width && at > rowBegin) {
        rows.push_back({rowBegin, at});
        rowBegin = at;
        rowWidth = 0;
      }
      rowWidth += cell;
    }
    rowEnd = i;
    filled = true;
  }
  rows.push_back({rowBegin, filled ? rowEnd : rowBegin});
}

}  // namespace

void Wrap(std::string_view text, int width, Measure measure, std::vector<Row>& rows) {
  std::size_t pos = 0;
  while (true) {
    const std::size_t newline = text.find('\n', pos);
    const std::size_t stop = newline == std::string_view::npos ? text.size() : newline;
    const std::size_t end = stop > pos && text[stop - 1] == '\r' ? stop - 1 : stop;
    WrapParagraph(text, pos, end, width, measure, rows);
    if (newline == std::string_view::npos) return;
    pos = newline + 1;
  }
}

}  // namespace UIWrap
