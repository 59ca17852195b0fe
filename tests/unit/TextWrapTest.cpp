// Text broken into rows for a width: at spaces, inside words too long for a row (between code
// points only), at "\n", for narrow and wide characters, and for widths below one character.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Class/Interface/UIWrap.h"
#include "Platform/Utf8.h"

namespace {

// Cells as the program's text calls give them once wide glyphs are in: 16 for the scripts of
// East Asia, 8 for the rest. Measured here, so the table does not hang on the font.
int Cells(char32_t code) { return code >= 0x2E80 && code < 0xA000 ? 16 : 8; }

std::vector<std::string> Rows(std::string_view text, int width) {
  std::vector<UIWrap::Row> rows;
  UIWrap::Wrap(text, width, &Cells, rows);
  std::vector<std::string> out;
  for (const UIWrap::Row& row : rows) out.emplace_back(text.substr(row.Begin, row.End - row.Begin));
  return out;
}

TEST(TextWrap, BreaksAtSpacesInsideLongWordsAndAtNewlines) {
  const struct {
    const char* name;
    std::string text;
    int width;
    std::vector<std::string> rows;
  } cases[] = {
      {"empty text is one empty row", "", 80, {""}},
      {"a short text stays whole", "hello world", 88, {"hello world"}},
      {"breaks at the last space that fits", "hello world", 80, {"hello", "world"}},
      {"the spaces at a break are swallowed", "one   two", 32, {"one", "two"}},
      {"several words per row", "aa bb cc dd ee", 40, {"aa bb", "cc dd", "ee"}},
      {"trailing spaces show nothing", "ab   ", 80, {"ab"}},
      {"leading spaces stay when the word fits", "  ab", 80, {"  ab"}},
      {"leading spaces go when the word needs the row", "  abcd", 32, {"abcd"}},
      {"only spaces is one empty row", "    ", 80, {""}},
      {"a word longer than a row is broken", "abcdefghij", 32, {"abcd", "efgh", "ij"}},
      {"a long word after a short one starts its own row", "ab cdefgh", 32, {"ab", "cdef", "gh"}},
      {"the end of a broken word takes the next word", "abcdefgh i", 48, {"abcdef", "gh i"}},
      {"or leaves it for the next row", "abcdefg hi", 32, {"abcd", "efg", "hi"}},
      {"newline ends a row", "ab\ncd", 80, {"ab", "cd"}},
      {"carriage return before a newline is not shown", "ab\r\ncd", 80, {"ab", "cd"}},
      {"empty paragraphs are empty rows", "a\n\nb\n", 80, {"a", "", "b", ""}},
      {"newlines and wrapping together", "aa bb\ncc dd", 16, {"aa", "bb", "cc", "dd"}},
      {"wide characters take two cells", "日本語です", 48, {"日本語", "です"}},
      {"wide and narrow in one word", "ab日本cd", 40, {"ab日", "本cd"}},
      {"a wide character never splits across rows", "日本", 24, {"日", "本"}},
      {"two-byte characters are whole", "ééééé", 16, {"éé", "éé", "é"}},
      {"four-byte characters are whole", "😀😀😀", 16, {"😀😀", "😀"}},
      {"width below one character: one per row", "ab c", 4, {"a", "b", "c"}},
      {"width zero still makes progress", "日x", 0, {"日", "x"}},
      {"negative width as well", "ab", -5, {"a", "b"}},
      {"a wide character wider than the row is alone", "a日b", 8, {"a", "日", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Rows(c.text, c.width), c.rows) << c.name;
}

TEST(TextWrap, IllFormedBytesStayWholeAndRowsCoverTheTextInOrder) {
  // A stray continuation byte and a cut sequence each read as one replacement character.
  const std::string text = "ab\x80\xE6\x97 cd efghijklmnop";
  std::vector<UIWrap::Row> rows;
  UIWrap::Wrap(text, 24, &Cells, rows);
  ASSERT_FALSE(rows.empty());
  std::size_t last = 0;
  for (const UIWrap::Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "row " << row.Begin << ".." << row.End);
    EXPECT_GE(row.Begin, last);
    EXPECT_LE(row.Begin, row.End);
    EXPECT_LE(row.End, text.size());
    // Every row starts where a code point does: decoding from the start lands on it.
    std::size_t pos = 0;
    while (pos < row.Begin) Platform::Utf8::Next(text, pos);
    EXPECT_EQ(pos, row.Begin);
    int width = 0;
    for (std::size_t p = row.Begin; p < row.End;) width += Cells(Platform::Utf8::Next(text, p));
    EXPECT_LE(width, 24);
    last = row.End;
  }
  EXPECT_EQ(rows.back().End, text.size());
}

}  // namespace
