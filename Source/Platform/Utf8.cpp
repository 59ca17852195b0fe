/*
 * Decodes, encodes and checks UTF-8 through one strict decoder. Next reads the code point at a
 * byte offset and moves the offset on by at least one byte; Valid, Sanitized, Count and
 * NextBoundary all step with it, so they agree on where code points start even in broken text.
 * Append is the reverse step, and Sanitized joins the two. Nothing is kept between calls: the
 * caller holds the offset.
 */
#include "Platform/Utf8.h"

namespace Platform::Utf8 {

namespace {

bool Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

char32_t Next(std::string_view text, std::size_t& pos) {
  // Where char is signed, bytes from 0x80 up would be negative and pass for ASCII in the test
  // below.
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = at(pos++);
  if (lead < 0x80) return lead;
  int extra;
  char32_t code;
  // The second byte's range is narrower after some leads: that is what rules out overlong
  // forms, surrogates and values past U+10FFFF before any more bytes are taken.
  unsigned char low = 0x80, high = 0xBF;
  // C0 and C1 are left out: they could only begin overlong forms of values below 0x80.
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return kReplacement;  // a continuation byte alone, or a lead that is never valid
  }
  for (int k = 0; k < extra; ++k) {
    if (pos >= text.size()) return kReplacement;
    const unsigned char byte = at(pos);
    // The offending byte is not consumed, so the next call reads it afresh: E2 82 41 gives U+FFFD,
    // then 'A'.
    if (k == 0 ? (byte < low || byte > high) : !Continuation(byte)) return kReplacement;
    code = code << 6 | (byte & 0x3F);
    ++pos;
  }
  return code;
}

void Append(std::string& out, char32_t code) {
  if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = kReplacement;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // U+20AC is cut into 4, 6 and 6 bits: E2 82 AC.
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool Valid(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t code = Next(text, pos);
    // U+FFFD written out is three bytes; a replacement for bad bytes is anything else.
    if (code == kReplacement && pos - start != 3) return false;
    // A four-byte form cut short, such as F0 9F 98, takes three bytes as well, so the bytes
    // themselves decide.
    if (code == kReplacement && text.substr(start, 3) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

std::string Sanitized(std::string_view text) {
  if (Valid(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t pos = 0; pos < text.size();) Append(out, Next(text, pos));
  return out;
}

std::size_t Count(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) Next(text, pos);
  return count;
}

std::size_t NextBoundary(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return text.size();
  Next(text, pos);
  return pos;
}

std::size_t PreviousBoundary(std::string_view text, std::size_t pos) {
  if (pos > text.size()) pos = text.size();
  if (pos == 0) return 0;
  // From the end of E2 82 AC, pos goes from 3 to 2, then back over AC and 82 to 0.
  --pos;
  while (pos > 0 && Continuation(static_cast<unsigned char>(text[pos]))) --pos;
  return pos;
}

}  // namespace Platform::Utf8
