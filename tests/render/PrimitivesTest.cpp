// Pixels, lines, outlines, text, tint and blending through the real renderer.
#include <set>
#include <utility>

#include <algorithm>
#include <string_view>

#include "Function/DrawOutlinedText.h"
#include "Function/DrawSquare.h"
#include "GraphicsFixture.h"
#include "InterfaceRenderFixture.h"
#include "Platform/FontData.h"

using namespace Platform;

namespace {

const Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0};

using PixelSet = std::set<std::pair<int, int>>;

// The black pixels of a region of the back buffer.
PixelSet BlackPixels(int x0, int y0, int w, int h) {
  auto frame = GrabPixmap(x0, y0, w, h);
  PixelSet set;
  // Pixels are read relative to the region but stored in back buffer coordinates, so sets from
  // different regions compare directly. Only exact black counts: a pixel blended or filtered to
  // nearly black is left out.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (PixelOf(frame, x, y) == kBlack) set.insert({x0 + x, y0 + y});
  return set;
}

}  // namespace

using Primitives = GraphicsTest;

TEST_F(Primitives, DrawSquareSetsExactlyTheBorderPixels) {
  SetColor(0, 0, 0);
  DrawSquare(10, 20, 5, 3, 0);
  PixelSet expected;
  // A width of 5 from x = 10 ends at 14 and a height of 3 from y = 20 ends at 22, as the far edge
  // is X + W - 1. The two rows bring the corners with them, which leaves only row 21 for the
  // sides.
  for (int x = 10; x <= 14; ++x) expected.insert({x, 20}), expected.insert({x, 22});
  expected.insert({10, 21});
  expected.insert({14, 21});
  EXPECT_EQ(BlackPixels(0, 0, 40, 40), expected);
}

TEST_F(Primitives, DrawSquareFlagsChooseTheEdges) {
  struct Case {
    int flags;
    bool top, bottom, left, right;
  };
  // Flags 1 to 4 each leave out one edge, while 5 and -1 draw none at all.
  for (const Case& c :
       {Case{1, false, true, true, true}, Case{2, true, false, true, true},
        Case{3, true, true, false, true}, Case{4, true, true, true, false},
        Case{5, false, false, false, false}, Case{-1, false, false, false, false}}) {
    Cls();
    SetColor(0, 0, 0);
    DrawSquare(10, 10, 6, 6, c.flags);
    SCOPED_TRACE(c.flags);
    // Each edge is probed away from its ends. A corner belongs to two edges and would still be
    // black with one of them missing. The far edges lie at 10 + 6 - 1 = 15.
    EXPECT_EQ(At(12, 10) == kBlack, c.top);
    EXPECT_EQ(At(12, 15) == kBlack, c.bottom);
    EXPECT_EQ(At(10, 12) == kBlack, c.left);
    EXPECT_EQ(At(15, 12) == kBlack, c.right);
  }
}

TEST_F(Primitives, DrawSquareOfZeroOrNegativeSizeDrawsBackToTheFarEdge) {
  // After the decrement the far edge lies left of X or above Y; the lines, which keep both
  // end pixels, are drawn back to it: the outline of the box between the two.
  struct Case {
    int w, h;
  };
  for (const Case& c :
       {Case{0, 4}, Case{4, 0}, Case{0, 0}, Case{-2, 1}, Case{-3, -2}, Case{1, -4}}) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    Cls();
    SetColor(0, 0, 0);
    EXPECT_EQ(DrawSquare(20, 20, c.w, c.h, 0), 0);
    // A width of 0 puts the far column at 19, so the box spans 19 to 20; a width of -3 puts it at
    // 16, so it spans 16 to 20. Taking the smaller and larger value makes the box independent of
    // which side the far edge falls on.
    const int x0 = std::min(20, 20 + c.w - 1), x1 = std::max(20, 20 + c.w - 1);
    const int y0 = std::min(20, 20 + c.h - 1), y1 = std::max(20, 20 + c.h - 1);
    PixelSet expected;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (x == x0 || x == x1 || y == y0 || y == y1) expected.insert({x, y});
    EXPECT_EQ(BlackPixels(0, 0, 40, 40), expected);
  }
}

TEST_F(Primitives, OutlinedTextIsPlacedByItsFlagsRimmedInBlackAndLeavesTheColourWhite) {
  // "AB" is 16 x 16: centring subtracts (16 + 2) / 2 = 9 in either direction.
  struct Case {
    int flags;
    std::string_view text;
    int left, top;  // where the text's first cell lands, for (100, 60)
  };
  // Flag 1 centres across, 2 centres down and 3 does both; 7 and -1 put the text at (0, 0)
  // whatever place was asked for. The empty text is 0 wide but still 16 high, so it moves left by
  // (0 + 2) / 2 = 1 and up by 9.
  const Case cases[] = {{0, "AB", 100, 60}, {1, "AB", 91, 60}, {2, "AB", 100, 51},
                        {3, "AB", 91, 51},  {7, "AB", 0, 0},   {-1, "AB", 0, 0},
                        {3, "", 99, 51}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << ", \"" << c.text << "\"");
    Cls();
    // Red tells the glyphs apart from the black rim and the white background. It has to be set for
    // each case, since the call leaves the colour white.
    SetColor(255, 0, 0);
    EXPECT_EQ(DrawOutlinedText(c.text, 100, 60, c.flags), 0);
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(Rgb(r, g, b), kWhite);
    const Ref<TPixmap> frame = Frame();
    Mismatches m;
    // The area takes in both (0, 0) and the asked place with its rim, so text drawn at the wrong
    // one of them shows up as mismatches.
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 160; ++x) {
        const int tx = x - c.left, ty = y - c.top;
        // The glyph is asked for before the rim, because a rim pixel of one stroke may lie under
        // another stroke, where the text colour wins.
        const Rgb want = GlyphAt(c.text, tx, ty) ? Rgb{255, 0, 0}
                         : RimAt(c.text, tx, ty) ? kBlack
                                                 : kWhite;
        m.Colour(x, y, PixelOf(frame, x, y), want);
      }
    EXPECT_EQ(m.Count(), 0) << m.Details();
  }
}

TEST_F(Primitives, LinesSetBothEndsAndTheSamePixelsInEitherDirection) {
  struct Case {
    int x0, y0, x1, y1;
  };
  // Level, upright, both diagonals, a shallow and a steep slope, a rising line, and a single point
  // whose ends coincide.
  const Case cases[] = {{5, 5, 30, 5},  {5, 5, 5, 30},  {5, 5, 30, 30}, {5, 30, 30, 5},
                        {5, 5, 30, 12}, {5, 5, 12, 30}, {3, 17, 31, 2}, {20, 20, 20, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1);
    Cls();
    SetColor(0, 0, 0);
    DrawLine(c.x0, c.y0, c.x1, c.y1);
    const PixelSet forward = BlackPixels(0, 0, 40, 40);
    Cls();
    DrawLine(c.x1, c.y1, c.x0, c.y0);
    EXPECT_EQ(BlackPixels(0, 0, 40, 40), forward);

    EXPECT_TRUE(forward.count({c.x0, c.y0}));
    EXPECT_TRUE(forward.count({c.x1, c.y1}));
    // One pixel for each step along the longer axis: no gaps, no doubling.
    const int steps = std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0));
    EXPECT_EQ(forward.size(), std::size_t(steps + 1));
    // Here t is how far along the longer axis the pixel lies, from 0 to 1. For (5, 5) to (30, 12),
    // x = 15 gives t = 0.4 and an ideal y of 7.8, so only y = 8 passes. The single point has no
    // length to divide by and takes t = 0.
    for (auto [x, y] : forward) {
      // Every pixel lies within half a pixel of the ideal line, along the shorter axis.
      const double t = steps ? (std::abs(c.x1 - c.x0) >= std::abs(c.y1 - c.y0)
                                    ? double(x - c.x0) / (c.x1 - c.x0)
                                    : double(y - c.y0) / (c.y1 - c.y0))
                             : 0;
      EXPECT_LE(std::abs(c.x0 + t * (c.x1 - c.x0) - x), 0.5);
      EXPECT_LE(std::abs(c.y0 + t * (c.y1 - c.y0) - y), 0.5);
    }
  }
}

TEST_F(Primitives, LineWithoutLastPixelStopsOneShort) {
  SetColor(0, 0, 0);
  DrawLine(5, 5, 10, 5, false);
  EXPECT_EQ(BlackPixels(0, 0, 20, 20), (PixelSet{{5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}}));
  Cls();
  DrawLine(10, 5, 5, 5, false);  // reversed: the pixel left out is (5, 5)
  EXPECT_EQ(BlackPixels(0, 0, 20, 20), (PixelSet{{6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}}));
  Cls();
  DrawLine(3, 9, 3, 6, false);  // vertical, upwards
  EXPECT_EQ(BlackPixels(0, 0, 20, 20), (PixelSet{{3, 9}, {3, 8}, {3, 7}}));
}

TEST_F(Primitives, HugeAndOffscreenCoordinatesClipWithoutTrouble) {
  SetColor(0, 0, 0);
  DrawLine(-1e9f, 100, 1e9f, 100);
  DrawLine(-5e8f, -5e8f, 5e8f, 5e8f);
  DrawLine(5000, 5000, 6000, 6000);
  Plot(-3, -3);
  // Both edge columns are checked, so the visible part must run across the whole screen although
  // its ends lie far outside.
  EXPECT_EQ(At(0, 100), kBlack);
  EXPECT_EQ(At(1023, 100), kBlack);
  EXPECT_EQ(At(300, 300), kBlack);  // on the diagonal
  EXPECT_EQ(At(300, 301), kWhite);
}

TEST_F(Primitives, OriginOffsetsDrawingButNotGrabbing) {
  SetOrigin(10, 20);
  SetColor(0, 0, 0);
  Plot(1, 2);
  // Plot(1, 2) lands at (1 + 10, 2 + 20) = (11, 22), and the grab names that place itself, without
  // the origin added.
  auto grabbed = GrabPixmap(11, 22, 1, 1);
  EXPECT_EQ(PixelOf(grabbed, 0, 0), kBlack);
  EXPECT_EQ(At(1, 2), kWhite);
}

TEST_F(Primitives, TextDrawsTheFontsGlyphsInEightPixelCells) {
  SetColor(0, 0, 0);
  DrawText("AB", 10, 20);
  auto frame = GrabPixmap(10, 20, 16, 16);
  for (int glyph = 0; glyph < 2; ++glyph)
    for (int row = 0; row < 16; ++row)
      for (int col = 0; col < 8; ++col) {
        // Glyphs are indexed by character code, one byte a row, with the highest bit as the
        // leftmost column.
        const bool on = FontData::kGlyphs['A' + glyph][row] >> (7 - col) & 1;
        EXPECT_EQ(PixelOf(frame, glyph * 8 + col, row), on ? kBlack : kWhite)
            << "glyph " << glyph << " row " << row << " col " << col;
      }
  EXPECT_EQ(TextWidth("Click me!"), 72);
  EXPECT_EQ(TextWidth(""), 0);
  EXPECT_EQ(TextHeight(""), 16);
  EXPECT_EQ(TextWidth("\xC3\xA9t\xC3"), 24);  // é, t, and a cut-off sequence
}

TEST_F(Primitives, CharactersTheFontLacksTakeTheirCellAndDrawNothing) {
  SetColor(0, 0, 0);
  // The literal is split because a hex escape takes in every hex digit that follows, and A is one.
  DrawText(
      "\xE4\xB8\xAD"
      "A",
      0, 0);  // a wide CJK character, then A
  EXPECT_TRUE(BlackPixels(0, 0, 8, 16).empty());
  EXPECT_FALSE(BlackPixels(8, 0, 8, 16).empty());
}

TEST_F(Primitives, ColourIsStoredAsGivenAndClampedWhenDrawing) {
  SetColor(300, -5, 128);
  int r, g, b;
  GetColor(r, g, b);
  // The colour reads back unclamped; 300 becomes 255 and -5 becomes 0 only in the pixel drawn.
  EXPECT_EQ(Rgb(r, g, b), Rgb(300, -5, 128));
  Plot(3, 3);
  EXPECT_EQ(At(3, 3), Rgb(255, 0, 128));
}

TEST_F(Primitives, AlphaBlendMixesAndMaskBlendIgnoresAlpha) {
  SetColor(255, 0, 0);
  SetAlpha(0.5f);
  Plot(1, 1);  // the default mask blend draws opaquely
  SetBlend(ALPHABLEND);
  Plot(2, 2);
  EXPECT_EQ(At(1, 1), Rgb(255, 0, 0));
  // Half red over white gives 127.5 for green and blue, which may round either way, hence the
  // tolerance of 1.
  EXPECT_TRUE(Near(At(2, 2), Rgb(255, 128, 128), 1)) << At(2, 2);
}

TEST_F(Primitives, ClsClearsToTheClearColourAndDropsWhatWasQueued) {
  SetColor(0, 0, 0);
  Plot(5, 5);
  SetClsColor(10, 20, 30);
  Cls();
  EXPECT_EQ(At(5, 5), Rgb(10, 20, 30));
  EXPECT_EQ(At(1023, 767), Rgb(10, 20, 30));
}

TEST_F(Primitives, GrabOutsideTheBackBufferReadsTheClearColour) {
  SetClsColor(255, 0, 255);
  Cls();
  SetColor(0, 0, 0);
  Plot(1023, 767);
  // Only the grab's upper left 2 x 2 pixels lie on the 1024 x 768 buffer: its (1, 1) is the last
  // pixel, (1023, 767), and its (3, 3) is past both edges.
  auto grab = GrabPixmap(1022, 766, 4, 4);
  ASSERT_TRUE(grab);
  EXPECT_EQ(PixelOf(grab, 1, 1), kBlack);
  EXPECT_EQ(PixelOf(grab, 0, 0), Rgb(255, 0, 255));
  EXPECT_EQ(PixelOf(grab, 3, 3), Rgb(255, 0, 255));
  EXPECT_EQ(AlphaOf(grab, 3, 3), 255);
  // A grab without width or height gives no pixmap, so callers must expect null.
  EXPECT_FALSE(GrabPixmap(0, 0, 0, 5));
  EXPECT_FALSE(GrabPixmap(0, 0, 5, -1));
}
