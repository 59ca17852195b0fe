// String operations with the program's conventions: positions count from 1, lengths are
// cut at the ends of the string and never fail, and the string-to-Int conversion is
// lenient (see ToInt). Strings are byte strings.
#pragma once

#include <string>
#include <string_view>

namespace Platform {

// The first n characters (all of them when shorter; none for n <= 0).
std::string Left(std::string_view text, int n);
// n characters starting at position pos (counting from 1); n < 0 means to the end.
// Positions before 1 shorten the range accordingly.
std::string Mid(std::string_view text, int pos, int n = -1);
// The last n characters (all of them when shorter; none for n <= 0).
std::string Right(std::string_view text, int n);

// Skips leading white space, takes an optional sign, then reads decimal digits up to the
// first non-digit. No digits gives 0. The value wraps like 32-bit Int arithmetic.
int ToInt(std::string_view text);
// The decimal form: no leading zeros, "-" for negative values.
std::string FromInt(int value);

}  // namespace Platform
