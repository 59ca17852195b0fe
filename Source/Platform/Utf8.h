// UTF-8 for text that players type and programs show: decoding that never fails, and the
// code-point steps that editing moves by.
//
// Bytes that are not well-formed UTF-8 (a stray continuation byte, a sequence cut short, an
// overlong form, a surrogate, a value beyond U+10FFFF) decode as U+FFFD, one for each maximal
// part of a sequence that could have begun well, as Unicode recommends; the bytes after it
// decode as they are, so nothing else is lost. Text is never split inside a code point.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform::Utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// The code point that starts at byte `pos` of text (pos < text.size()); pos moves past it.
char32_t Next(std::string_view text, std::size_t& pos);
// Appends the UTF-8 form of a code point (U+FFFD for surrogates and values past U+10FFFF).
void Append(std::string& out, char32_t code);
// Whether the text is well-formed UTF-8 throughout.
bool Valid(std::string_view text);
// The text with every ill-formed part replaced by U+FFFD (as Next reads it).
std::string Sanitized(std::string_view text);
// The number of code points the text holds (as Next reads it).
std::size_t Count(std::string_view text);
// The byte offset of the next and previous code point boundaries from pos in well-formed
// text (pos itself a boundary); they stop at the ends.
std::size_t NextBoundary(std::string_view text, std::size_t pos);
std::size_t PreviousBoundary(std::string_view text, std::size_t pos);

}  // namespace Platform::Utf8
