// Fuzzes the colour-string reader and the lenient string-to-Int conversion with any bytes
// of any length, against a reference model of the rule written here from its definition:
// skip leading white space, take one optional sign, read decimal digits up to the first
// non-digit (none gives 0), and wrap the value like 32-bit Int arithmetic; a colour string
// gives red from its first three characters, green from characters 4 to 6 and blue from
// its last three, each field cut at the string's end.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Function/Color.h"
#include "Platform/Draw.h"
#include "Platform/Strings.h"

namespace {

long long ReferenceToInt(const std::string& text) {
  const std::string blanks = " \t\n\v\f\r";
  std::size_t at = text.find_first_not_of(blanks);
  if (at == std::string::npos) return 0;
  int sign = 1;
  if (text[at] == '-' || text[at] == '+') {
    if (text[at] == '-') sign = -1;
    ++at;
  }
  const std::size_t end = text.find_first_not_of("0123456789", at);
  const std::string digits = text.substr(at, end == std::string::npos ? end : end - at);
  // The value modulo 2^32, then read as a signed 32-bit number.
  constexpr long long kModulus = 1LL << 32;
  long long value = 0;
  for (char digit : digits) value = (value * 10 + (digit - '0')) % kModulus;
  value = (sign * value % kModulus + kModulus) % kModulus;
  return value >= (1LL << 31) ? value - kModulus : value;
}

struct Rgb {
  long long r, g, b;
};

Rgb ReferenceColor(const std::string& text) {
  const std::size_t n = text.size();
  const std::string red = text.substr(0, 3);
  const std::string green = n > 3 ? text.substr(3, 3) : std::string();
  const std::string blue = n > 3 ? text.substr(n - 3) : text;
  return {ReferenceToInt(red), ReferenceToInt(green), ReferenceToInt(blue)};
}

void Check(bool ok, const char* what, const std::string& text, long long got, long long want) {
  if (ok) return;
  std::fprintf(stderr, "%s of a %zu-byte text: %lld, the rule gives %lld\n", what, text.size(), got,
               want);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const int converted = Platform::ToInt(text);
  const long long expected = ReferenceToInt(text);
  Check(converted == expected, "ToInt", text, converted, expected);

  Platform::SetColor(-1, -1, -1);
  Color(text);
  int r = 0, g = 0, b = 0;
  Platform::GetColor(r, g, b);
  const Rgb want = ReferenceColor(text);
  Check(r == want.r, "Color's red", text, r, want.r);
  Check(g == want.g, "Color's green", text, g, want.g);
  Check(b == want.b, "Color's blue", text, b, want.b);
  return 0;
}
