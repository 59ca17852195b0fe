#include "Platform/Text.h"

#include <string>

#include "Platform/Draw.h"
#include "Platform/Utf8.h"

namespace Platform {

int CharacterWidth(char32_t) { return 8; }

int UnicodeTextWidth(std::string_view text) {
  int width = 0;
  for (std::size_t pos = 0; pos < text.size();) width += CharacterWidth(Utf8::Next(text, pos));
  return width;
}

void DrawUnicodeText(std::string_view text, float x, float y) {
  std::string one;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t code = Utf8::Next(text, pos);
    one.clear();
    Utf8::Append(one, code);
    DrawText(one, x, y);
    x += CharacterWidth(code);
  }
}

}  // namespace Platform
