// Left, Mid, Right and the lenient decimal conversions.
#include <gtest/gtest.h>

#include "Platform/Strings.h"

using namespace Platform;

// Mid counts positions from 1 and keeps the part of the asked span that lies in the text:
// Mid("abc", -5, 7) covers positions -5 to 1, so only "a" is left. A zero or negative count for
// Left or Right gives an empty string.
TEST(Strings, CuttingNeverReachesPastTheEnds) {
  struct Case {
    std::string got, expected;
  };
  const Case cases[] = {
      {Left("255128000", 3), "255"},
      {Left("12", 3), "12"},
      {Left("abc", 0), ""},
      {Left("abc", -2), ""},
      {Mid("255128000", 4, 3), "128"},
      {Mid("12", 4, 3), ""},
      {Mid("12345", 4, 3), "45"},
      {Mid("abc", 2), "bc"},
      {Mid("abc", 0, 2), "a"},
      {Mid("abc", -5, 7), "a"},
      {Mid("", 1, 1), ""},
      {Right("255128000", 3), "000"},
      {Right("12", 3), "12"},
      {Right("abc", 0), ""},
      {Right("abc", -1), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

// Leading blanks are skipped, a sign is taken and reading stops at the first character that is no
// digit; without digits the result is 0. 4294967297 is 2^32 + 1, so 1 is left.
TEST(Strings, ToIntIsLenient) {
  struct Case {
    const char* text;
    int value;
  };
  const Case cases[] = {{"255", 255},
                        {"000", 0},
                        {"  7", 7},
                        {" 12", 12},
                        {"-10", -10},
                        {"+5", 5},
                        {"12x4", 12},
                        {"", 0},
                        {"abc", 0},
                        {"-", 0},
                        {"\t\n42", 42},
                        {"2147483647", 2147483647},
                        {"-2147483648", -2147483647 - 1},
                        {"4294967297", 1}};  // wraps like 32-bit arithmetic
  for (const Case& c : cases) EXPECT_EQ(ToInt(c.text), c.value) << '"' << c.text << '"';
}
