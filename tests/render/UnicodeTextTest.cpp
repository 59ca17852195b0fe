// The program's text through the real renderer: every glyph lands where the widths put it, bit
// for bit as the font file has it (read here, from the file the build generates its tables
// from), a character without a glyph is one box, and the glyph cache in the atlas neither
// loses glyphs when it fills nor when the GPU objects are made again.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "GraphicsFixture.h"
#include "InterfaceRenderFixture.h"
#include "Platform/Renderer.h"
#include "Platform/Text.h"
#include "Platform/Utf8.h"

using namespace Platform;

namespace {

const Rgb kInk{20, 40, 160}, kPaper{255, 255, 255};

// A glyph as the font file gives it: width 8 or 16, 16 rows of width / 8 bytes.
struct HexGlyph {
  int width = 0;
  std::vector<unsigned char> bits;
  bool On(int col, int row) const { return bits[row * (width / 8) + col / 8] >> (7 - col % 8) & 1; }
};

const std::map<char32_t, HexGlyph>& Font() {
  static const std::map<char32_t, HexGlyph> font = [] {
    std::map<char32_t, HexGlyph> glyphs;
    std::ifstream in(UNIFONT_HEX_PATH);
    std::string line;
    while (std::getline(in, line)) {
      const auto colon = line.find(':');
      if (colon == std::string::npos) continue;
      std::string digits = line.substr(colon + 1);
      while (!digits.empty() && (digits.back() == '\r' || digits.back() == '\n')) digits.pop_back();
      HexGlyph glyph{int(digits.size() / 4), {}};
      for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        glyph.bits.push_back(
            static_cast<unsigned char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
      glyphs[char32_t(std::stoul(line.substr(0, colon), nullptr, 16))] = glyph;
    }
    return glyphs;
  }();
  return font;
}

const HexGlyph& GlyphOf(char32_t code) {
  static const HexGlyph none;
  const auto found = Font().find(code);
  return found == Font().end() ? none : found->second;
}

std::string Utf8Of(char32_t code) {
  std::string text;
  Utf8::Append(text, code);
  return text;
}

// Compares the cell at (x, y) of the frame with the font file's glyph for `code`.
void ExpectGlyph(const Ref<TPixmap>& frame, char32_t code, int x, int y, Mismatches& bad) {
  const HexGlyph& glyph = GlyphOf(code);
  ASSERT_GT(glyph.width, 0) << "the font file has U+" << std::hex << unsigned(code);
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < glyph.width; ++col)
      bad.Colour(x + col, y + row, PixelOf(frame, x + col, y + row),
                 glyph.On(col, row) ? kInk : kPaper);
}

// The inked pixels of a cell form one rectangle's outline (at least 4 x 8), nothing else.
std::string BoxProblem(const Ref<TPixmap>& frame, int x, int y, int width) {
  int left = width, right = -1, top = 16, bottom = -1;
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < width; ++col)
      if (PixelOf(frame, x + col, y + row) == kInk) {
        left = std::min(left, col), right = std::max(right, col);
        top = std::min(top, row), bottom = std::max(bottom, row);
      }
  if (right - left < 3 || bottom - top < 7) return "no box of at least 4 x 8 inked";
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < width; ++col) {
      const bool edge = (col == left || col == right) && row >= top && row <= bottom;
      const bool rim = edge || ((row == top || row == bottom) && col >= left && col <= right);
      if ((PixelOf(frame, x + col, y + row) == kInk) != rim)
        return "pixel " + std::to_string(col) + "," + std::to_string(row) + " breaks the outline";
    }
  return "";
}

class UnicodeText : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    SetColor(kInk.r, kInk.g, kInk.b);
  }
  void TearDown() override {
    NoClip();
    GraphicsTest::TearDown();
  }
};

TEST_F(UnicodeText, NarrowAndWideGlyphsLandOneAfterAnotherBitForBit) {
  // Latin, Cyrillic, CJK, Hangul, kana, a combining mark on its own, U+FFFD: each one's cell
  // starts where the widths of those before it end.
  const std::u32string codes = U"A\u0416\u65E5\uD55C\u3042\u0301x\uFFFD\u00E9\u4E2D";
  std::string text;
  for (char32_t code : codes) text += Utf8Of(code);
  DrawUnicodeText(text, 13, 29);
  const Ref<TPixmap> frame = Frame();
  Mismatches bad;
  int x = 13;
  for (char32_t code : codes) {
    ExpectGlyph(frame, code, x, 29, bad);
    EXPECT_EQ(CharacterWidth(code), GlyphOf(code).width) << std::hex << unsigned(code);
    x += GlyphOf(code).width;
  }
  EXPECT_EQ(x - 13, UnicodeTextWidth(text));
  for (int row = 27; row < 47; ++row)  // nothing beyond the last cell
    for (int col = x; col < x + 24; ++col) bad.Colour(col, row, PixelOf(frame, col, row), kPaper);
  EXPECT_EQ(bad.Count(), 0) << bad.Details();
}

TEST_F(UnicodeText, IllFormedBytesDrawTheFontsReplacementCharacter) {
  DrawUnicodeText("a\xFF\xC3z", 100, 100);  // a stray byte, then a sequence cut short
  const Ref<TPixmap> frame = Frame();
  Mismatches bad;
  ExpectGlyph(frame, U'a', 100, 100, bad);
  ExpectGlyph(frame, 0xFFFD, 108, 100, bad);
  ExpectGlyph(frame, 0xFFFD, 116, 100, bad);
  ExpectGlyph(frame, U'z', 124, 100, bad);
  EXPECT_EQ(bad.Count(), 0) << bad.Details();
}

TEST_F(UnicodeText, ACharacterWithoutAGlyphIsOneBoxInItsCell) {
  struct Case {
    char32_t code;
    int width;
    const char* what;
  };
  const Case cases[] = {
      {0x1F600, 16, "an emoji, beyond the plane"},
      {0x20000, 16, "an ideograph beyond the plane"},
      {0xE000, 8, "private use, absent from the font"},
      {0x0007, 8, "a control character"},
      {0x009B, 8, "a C1 control character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cls();
    ASSERT_EQ(CharacterWidth(c.code), c.width);
    DrawUnicodeText("|" + Utf8Of(c.code) + "|", 200, 50);
    const Ref<TPixmap> frame = Frame();
    EXPECT_EQ(BoxProblem(frame, 208, 50, c.width), "");
    Mismatches bad;
    ExpectGlyph(frame, U'|', 200, 50, bad);
    ExpectGlyph(frame, U'|', 208 + c.width, 50, bad);
    EXPECT_EQ(bad.Count(), 0) << bad.Details();
  }
}

// More distinct glyphs in one frame than the atlas caches: each is drawn right, those drawn
// before the cache started again included.
TEST_F(UnicodeText, AFrameWithMoreDistinctGlyphsThanTheCacheHoldsDrawsThemAll) {
  constexpr int kPerRow = 1024 / 16, kRows = 768 / 16;
  std::vector<char32_t> drawn;
  for (char32_t code = 0x4E00; int(drawn.size()) < kPerRow * kRows; ++code)
    if (GlyphOf(code).width == 16) drawn.push_back(code);
  for (int row = 0; row < kRows; ++row) {
    std::string line;
    for (int i = 0; i < kPerRow; ++i) line += Utf8Of(drawn[row * kPerRow + i]);
    DrawUnicodeText(line, 0, float(row * 16));
  }
  const Ref<TPixmap> frame = Frame();
  Mismatches bad;
  for (int i = 0; i < int(drawn.size()); ++i)
    ExpectGlyph(frame, drawn[i], i % kPerRow * 16, i / kPerRow * 16, bad);
  EXPECT_EQ(bad.Count(), 0) << bad.Details();

  // Drawn again, now that the cache started again part way through: the same picture.
  Cls();
  for (int row = kRows; row-- > 0;) {
    std::string line;
    for (int i = 0; i < kPerRow; ++i) line += Utf8Of(drawn[row * kPerRow + i]);
    DrawUnicodeText(line, 0, float(row * 16));
  }
  EXPECT_EQ(PictureDifference(frame, Frame()), "");
}

TEST_F(UnicodeText, TheClipCutsProgramText) {
  const std::string text = "\u65E5\u672C\u8A9E text";
  DrawUnicodeText(text, 40, 60);
  const Ref<TPixmap> whole = Frame();
  Cls();
  SetClip(50, 64, 30, 9);  // through the first two glyphs
  DrawUnicodeText(text, 40, 60);
  NoClip();
  const Ref<TPixmap> clipped = Frame();
  Mismatches bad;
  int inked = 0;
  for (int y = 56; y < 80; ++y)
    for (int x = 36; x < 40 + UnicodeTextWidth(text) + 4; ++x) {
      const bool inside = x >= 50 && x < 80 && y >= 64 && y < 73;
      const Rgb want = inside ? PixelOf(whole, x, y) : kPaper;
      bad.Colour(x, y, PixelOf(clipped, x, y), want);
      inked += inside && want == kInk;
    }
  EXPECT_EQ(bad.Count(), 0) << bad.Details();
  EXPECT_GT(inked, 10) << "the clip rectangle holds part of the glyphs";
}

TEST_F(UnicodeText, GlyphsComeBackAfterTheGpuObjectsAreMadeAgain) {
  const std::u32string codes = U"\u97D3\uAC00\u0436\u2603";
  std::string text;
  for (char32_t code : codes) text += Utf8Of(code);
  DrawUnicodeText(text, 300, 400);  // cached and sent to the GPU now
  const Ref<TPixmap> before = Frame();
  ASSERT_TRUE(RestoreGraphicsObjects()) << GraphicsError();
  Cls();
  DrawUnicodeText(text, 300, 400);  // cached already: nothing is sent again
  const Ref<TPixmap> after = Frame();
  EXPECT_EQ(PictureDifference(before, after), "");
  Mismatches bad;
  int x = 300;
  for (char32_t code : codes) {
    ExpectGlyph(after, code, x, 400, bad);
    x += GlyphOf(code).width;
  }
  EXPECT_EQ(bad.Count(), 0) << bad.Details();
}

// Text drawn before is drawn again without a heap allocation: no lookup structure grows, no
// glyph is sent again.
TEST_F(UnicodeText, TextDrawnBeforeIsDrawnAgainWithoutAllocating) {
  const std::string text = Utf8Of(U'\u4F60') + Utf8Of(U'\u597D') + " w\u00F6rld \xFF" +
                           Utf8Of(0x1F600) + Utf8Of(U'\uAC00');
  const auto draw = [&text] {
    for (int line = 0; line < 20; ++line) DrawUnicodeText(text, 5, float(line * 16));
    Render::Flush();
  };
  draw();
  AllocationCounter::Start();
  draw();
  draw();
  const long allocations = AllocationCounter::Stop();
  EXPECT_EQ(allocations, 0);
  Mismatches bad;
  ExpectGlyph(Frame(), 0x4F60, 5, 16 * 19, bad);
  EXPECT_EQ(bad.Count(), 0) << bad.Details();
}

}  // namespace
