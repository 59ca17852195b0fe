/*
 * Copies parts of byte strings, with ranges cut to fit, and converts between decimal text and int.
 */
#include "Platform/Strings.h"

#include <algorithm>
#include <cstdint>

namespace Platform {

std::string Left(std::string_view text, int n) {
  // A negative n cast to size_t would become huge and return the whole text.
  if (n <= 0) return {};
  return std::string(text.substr(0, static_cast<std::size_t>(n)));
}

std::string Mid(std::string_view text, int pos, int n) {
  const long long size = static_cast<long long>(text.size());
  long long first = static_cast<long long>(pos) - 1;
  // In 64 bits this sum cannot overflow. For "hello", pos -1 and n 4 give first -2 and last 2,
  // clamped to 0 and 2: "he".
  long long last = n < 0 ? size : first + n;  // one past the end
  first = std::clamp(first, 0LL, size);
  last = std::clamp(last, first, size);
  return std::string(
      text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first)));
}

std::string Right(std::string_view text, int n) {
  if (n <= 0) return {};
  // Without the minimum, size minus count would wrap below zero.
  const std::size_t count = std::min(text.size(), static_cast<std::size_t>(n));
  return std::string(text.substr(text.size() - count));
}

int ToInt(std::string_view text) {
  std::size_t i = 0;
  auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (i < text.size() && space(text[i])) ++i;
  bool negative = false;
  // Takes one sign only: "+-5" stops at the minus and gives 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::uint32_t value = 0;  // unsigned, so that overflow wraps instead of being undefined
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}

std::string FromInt(int value) { return std::to_string(value); }

}  // namespace Platform
