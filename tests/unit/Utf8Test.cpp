// UTF-8 decoding of typed and shown text: ill-formed bytes become U+FFFD, nothing else lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Utf8.h"

namespace Utf8 = Platform::Utf8;

namespace {

// Next moves pos on past what it read. The loop relies on it taking at least one byte even from
// ill-formed input, or it would not end.
std::vector<char32_t> Decode(std::string_view text) {
  std::vector<char32_t> codes;
  for (std::size_t pos = 0; pos < text.size();) codes.push_back(Utf8::Next(text, pos));
  return codes;
}

constexpr char32_t R = Utf8::kReplacement;

struct Case {
  const char* name;
  // A std::string and not a char pointer, so that a row can hold a NUL byte; that row has to give
  // its length.
  std::string bytes;
  std::vector<char32_t> codes;
};

// A sequence that begins well and is cut short counts as one bad part, so E6 97 gives one
// replacement. In E0 80 AF the second byte may not follow E0, so each of the three bytes is
// replaced alone.
TEST(Utf8Test, DecodesWellFormedAndReplacesEachMaximalBadPart) {
  const std::vector<Case> cases = {
      {"ascii", "Ab1", {'A', 'b', '1'}},
      {"two three four bytes", "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80", {0xE9, 0x65E5, 0x1F600}},
      {"written replacement", "\xEF\xBF\xBD", {R}},
      {"lone continuation", "a\x80z", {'a', R, 'z'}},
      {"cut short at the end", "a\xE6\x97", {'a', R}},
      {"cut short before ascii", "\xE6\x97z", {R, 'z'}},
      {"overlong two bytes", "\xC0\xAF", {R, R}},
      {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
      {"surrogate", "\xED\xA0\x80", {R, R, R}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"never a lead", "\xFF\xFEx", {R, R, 'x'}},
      {"nul kept", std::string("a\0b", 3), {'a', 0, 'b'}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.bytes), c.codes) << c.name;
    EXPECT_EQ(Utf8::Count(c.bytes), c.codes.size()) << c.name;
    std::string expected;
    for (char32_t code : c.codes) Utf8::Append(expected, code);
    EXPECT_EQ(Utf8::Sanitized(c.bytes), expected) << c.name;
    EXPECT_TRUE(Utf8::Valid(Utf8::Sanitized(c.bytes))) << c.name;
    // A decoded U+FFFD normally means the bytes were ill-formed. The one exception is the row
    // where that character is properly encoded, and it is found by its name, so renaming the row
    // breaks this check.
    EXPECT_EQ(Utf8::Valid(c.bytes), std::find(c.codes.begin(), c.codes.end(), R) ==
                                            c.codes.end() ||
                                        std::string(c.name) == "written replacement")
        << c.name;
  }
}

TEST(Utf8Test, AppendRoundTripsEveryScalarAndReplacesTheRest) {
  // The values on both sides of each change in encoded length, from one byte to four, and the last
  // code point.
  for (char32_t code : {0x0u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
    std::string text;
    Utf8::Append(text, code);
    std::size_t pos = 0;
    EXPECT_EQ(Utf8::Next(text, pos), code);
    EXPECT_EQ(pos, text.size());
  }
  // Surrogates and values past U+10FFFF have no UTF-8 form.
  for (char32_t code : {0xD800u, 0xDFFFu, 0x110000u}) {
    std::string text;
    Utf8::Append(text, code);
    EXPECT_EQ(text, "\xEF\xBF\xBD");
  }
}

TEST(Utf8Test, BoundariesStepWholeCodePoints) {
  const std::string text = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80";  // a é 日 😀
  // Byte offsets where the characters of 1, 2, 3 and 4 bytes begin, and the end of the text. At
  // either end the steps stay where they are.
  const std::vector<std::size_t> stops = {0, 1, 3, 6, 10};
  for (std::size_t k = 0; k + 1 < stops.size(); ++k) {
    EXPECT_EQ(Utf8::NextBoundary(text, stops[k]), stops[k + 1]);
    EXPECT_EQ(Utf8::PreviousBoundary(text, stops[k + 1]), stops[k]);
  }
  EXPECT_EQ(Utf8::NextBoundary(text, text.size()), text.size());
  EXPECT_EQ(Utf8::PreviousBoundary(text, 0), 0u);
}

}  // namespace
