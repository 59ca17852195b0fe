// The program's text without a GPU: the width of each character's cell, and what the glyph
// cache in the atlas sends to the backend (each glyph once, the boxes never, and the quads
// already queued drawn before a full cache starts again).
#include <gtest/gtest.h>

#include <string>

#include "Platform/FontAtlas.h"
#include "Platform/Text.h"
#include "Platform/Utf8.h"
#include "RecordingBackend.h"

using namespace Platform;

namespace {

std::string Utf8Of(const std::u32string& codes) {
  std::string text;
  for (char32_t code : codes) Utf8::Append(text, code);
  return text;
}

TEST(UnicodeTextWidth, EachCharacterTakesANarrowOrAWideCell) {
  struct Case {
    char32_t code;
    int width;
  };
  const Case cases[] = {
      {U'A', 8},     {U' ', 8},     {U'~', 8},                    // ASCII
      {0x0416, 8},   {0x044F, 8},                                 // Cyrillic Ж я
      {0x00E9, 8},   {0x03A9, 8},                                 // é Ω
      {0x65E5, 16},  {0x4E00, 16},  {0x9FA5, 16},                 // CJK ideographs
      {0x3042, 16},  {0x30AB, 16},                                // kana
      {0xAC00, 16},  {0xD55C, 16},                                // Hangul syllables
      {0xFF21, 16},  {0xFF61, 8},                                 // fullwidth A, halfwidth 。
      {0xFFFD, 8},                                                // the replacement character
      {0x1F600, 16}, {0x1F44D, 16}, {0x10FFFF, 16},               // beyond the plane: a wide box
      {0x0000, 8},   {0x0009, 8},   {0x007F, 8},    {0x0085, 8},  // controls: a narrow box
      {0xE000, 8},                                                // private use: a narrow box
  };
  for (const Case& c : cases)
    EXPECT_EQ(CharacterWidth(c.code), c.width) << "U+" << std::hex << unsigned(c.code);
}

TEST(UnicodeTextWidth, ATextIsTheSumOfItsCells) {
  struct Case {
    std::string text;
    int width;
  };
  const Case cases[] = {
      {"", 0},
      {"Hello", 40},
      {Utf8Of(U"\u041F\u0440\u0438\u0432\u0435\u0442"), 48},  // Привет
      {Utf8Of(U"\u65E5\u672C\u8A9E"), 48},                    // 日本語
      {Utf8Of(U"a\u65E5b"), 32},
      {Utf8Of(U"\uD55C\uAD6D\uC5B4!"), 56},  // 한국어!
      {Utf8Of(U"ok \U0001F600"), 40},
      {"\xFF\xC3", 16},   // two ill-formed parts: two U+FFFD
      {"a\xE6\x97", 16},  // a sequence cut short: one U+FFFD
  };
  for (const Case& c : cases) EXPECT_EQ(UnicodeTextWidth(c.text), c.width) << c.text;
}

class GlyphCache : public ::testing::Test {
 protected:
  // The cache is the program's, shared by every test: each starts it empty.
  void SetUp() override { Render::FontAtlas::Restart(); }
  void TearDown() override { Render::FontAtlas::Restart(); }
};

TEST_F(GlyphCache, AGlyphIsSentOnceAndABoxNever) {
  TRecordingRenderer renderer;
  const std::string text = Utf8Of(U"\u65E5x\u65E5\U0001F600\u0007\u672Cx");
  DrawUnicodeText(text, 0, 0);
  const auto& uploads = renderer.backend.atlasUploads;
  ASSERT_EQ(uploads.size(), 3u) << "日, x and 本, once each";
  EXPECT_EQ(uploads[0].rect.x1 - uploads[0].rect.x0, 16);
  EXPECT_EQ(uploads[1].rect.x1 - uploads[1].rect.x0, 8);
  EXPECT_EQ(uploads[2].rect.x1 - uploads[2].rect.x0, 16);
  for (const auto& upload : uploads) {
    EXPECT_EQ(upload.rect.y1 - upload.rect.y0, 16);
    EXPECT_GE(upload.rect.y0, Render::FontAtlas::kCacheTop) << "below the shell's glyphs";
    EXPECT_LE(upload.rect.y1, Render::FontAtlas::kHeight);
  }
  EXPECT_FALSE(uploads[0].rect == uploads[2].rect) << "two glyphs, two cells";

  Render::Flush();
  DrawUnicodeText(text, 0, 20);
  Render::Flush();
  EXPECT_EQ(uploads.size(), 3u) << "drawn again from the cells they have";
  ASSERT_EQ(renderer.backend.flushes.size(), 2u);
  EXPECT_EQ(renderer.backend.flushes[0].vertices.size(), 7u * 4) << "every character a quad";
}

TEST_F(GlyphCache, AFullCacheHasTheQueuedTextDrawnBeforeItStartsAgain) {
  TRecordingRenderer renderer;
  // More distinct wide glyphs than the cache has room for, drawn in one batch.
  const int count = Render::FontAtlas::kCacheUnits / 2 + 40;
  std::u32string codes;
  for (char32_t code = 0x4E00; int(codes.size()) < count; ++code)
    if (CharacterWidth(code) == 16) codes += code;
  for (int first = 0; first < count; first += 64)
    DrawUnicodeText(Utf8Of(codes.substr(first, 64)), 0, float(first / 64 * 16));
  const auto& uploads = renderer.backend.atlasUploads;
  ASSERT_EQ(uploads.size(), std::size_t(count)) << "each glyph sent once";
  ASSERT_EQ(renderer.backend.flushes.size(), 1u) << "one flush, when the cache was full";
  const std::size_t before = renderer.backend.flushes[0].vertices.size() / 4;
  EXPECT_GT(before, std::size_t(count / 2)) << "the cache held most of them";
  EXPECT_LT(before, std::size_t(count));
  // The glyph after the flush takes the first glyph's cell: the cache started again.
  EXPECT_TRUE(uploads[before].rect == uploads[0].rect);
  Render::Flush();
  ASSERT_EQ(renderer.backend.flushes.size(), 2u);
  EXPECT_EQ(renderer.backend.flushes[1].vertices.size() / 4, count - before);
}

}  // namespace
