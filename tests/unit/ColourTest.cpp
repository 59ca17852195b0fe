// Packed colours and colour strings.
#include <gtest/gtest.h>

#include "Function/Color.h"
#include "Function/GenRgb.h"
#include "Platform/Draw.h"

// The channels are shifted and joined with OR, so a value above 255 spills into its neighbour: 300
// in blue gives 0x12C, and red 1 with green 256 both set bit 16, giving 0x10000 where a sum would
// give 0x20000.
TEST(GenRgb, PacksAlphaRedGreenBlueFromTheTopByteWithoutMasking) {
  struct Case {
    int r, g, b, a;
    unsigned packed;
  };
  const Case cases[] = {
      {255, 255, 255, 255, 0xFFFFFFFF}, {0, 0, 0, 0, 0},
      {255, 0, 0, 255, 0xFFFF0000},     {200, 100, 50, 255, 0xFFC86432},
      {0, 128, 255, 0, 0x000080FF},     {1, 256, 0, 0, 0x00010000},
      {0, 0, 300, 0, 0x0000012C},       {0, 0, 0, -1, 0xFF000000},
      {0, 0, -1, 0, 0xFFFFFFFF},
  };
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<unsigned>(GenRgb(c.r, c.g, c.b, c.a)), c.packed)
        << c.r << "," << c.g << "," << c.b << "," << c.a;
  EXPECT_EQ(GenRgb(255, 255, 255, 255), -1);
}

// Red and green are the first and second three characters, blue the last three whatever the
// length. So "12" is both red and blue, and the tenth digit of "2551280001" makes blue "001".
TEST(Color, ReadsThreeFieldsLenientlyAndPassesThemUnclamped) {
  struct Case {
    const char* text;
    int r, g, b;
  };
  const Case cases[] = {
      {"255128000", 255, 128, 0}, {"000000255", 0, 0, 255},
      {"12", 12, 0, 12},          {"", 0, 0, 0},
      {"  7 12345", 7, 12, 345},  {"2551280001", 255, 128, 1},
      {"-10020030", -10, 20, 30},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Color(c.text), 0);
    int r, g, b;
    Platform::GetColor(r, g, b);
    EXPECT_EQ(r, c.r) << '"' << c.text << '"';
    EXPECT_EQ(g, c.g) << '"' << c.text << '"';
    EXPECT_EQ(b, c.b) << '"' << c.text << '"';
  }
  // The drawing colour outlives the test, so white is put back.
  Platform::SetColor(255, 255, 255);
}
