/*
 * Draws the interface's windows with the real renderer and gives tests a model to compare the
 * pixels with. After SetUp a test makes its windows, and DrawWindowsOver turns them into one
 * picture. The text helpers work from the font data alone, so they do not depend on what the
 * renderer drew.
 */
#include "InterfaceRenderFixture.h"

#include <algorithm>
#include <cmath>

#include "Class/Interface/TInterface.h"
#include "Game.h"
#include "Platform/Draw.h"
#include "Platform/FontData.h"
#include "Platform/Graphics.h"

using namespace Platform;

void InterfaceRenderTest::SetUp() {
  GraphicsTest::SetUp();
  // A failed ASSERT in the base SetUp returns only from that function; without this check the
  // interface would be built with no graphics open.
  if (HasFatalFailure()) return;
  Game::InitTypeState();
  SetMaskColor(255, 0, 255);
  SetClsColor(255, 255, 255);
  TInterface::Init();
}

void InterfaceRenderTest::TearDown() {
  Game::InitTypeState();
  GraphicsTest::TearDown();
}

Ref<TPixmap> InterfaceRenderTest::DrawWindowsOver(const Rgb& background) {
  SetClsColor(background.r, background.g, background.b);
  Cls();
  TUIWindow::UpdateAll();
  Ref<TPixmap> frame = Frame();
  SetClsColor(255, 255, 255);
  return frame;
}

bool GlyphAt(std::string_view text, int x, int y) {
  using namespace FontData;
  // A negative x has to be caught here: -1 / 8 is 0 in C++ and would pass as cell 0.
  if (x < 0 || y < 0 || y >= kGlyphHeight) return false;
  const std::size_t cell = static_cast<std::size_t>(x / kGlyphWidth);
  if (cell >= text.size()) return false;
  const auto code = static_cast<unsigned char>(text[cell]);
  // The highest bit is the leftmost pixel: x = 10 falls in cell 1, column 2, mask 0x20.
  return kGlyphs[code][y] & (0x80 >> (x % kGlyphWidth));
}

bool RimAt(std::string_view text, int x, int y) {
  return !GlyphAt(text, x, y) && (GlyphAt(text, x - 1, y) || GlyphAt(text, x + 1, y) ||
                                  GlyphAt(text, x, y - 1) || GlyphAt(text, x, y + 1));
}

std::string PictureDifference(const Platform::Ref<Platform::TPixmap>& a,
                              const Platform::Ref<Platform::TPixmap>& b, int tolerance) {
  if (a->Width() != b->Width() || a->Height() != b->Height()) return "different sizes";
  Mismatches differences;
  for (int y = 0; y < a->Height(); ++y)
    for (int x = 0; x < a->Width(); ++x)
      differences.Colour(x, y, PixelOf(a, x, y), PixelOf(b, x, y), tolerance);
  if (differences.Count() == 0) return "";
  return std::to_string(differences.Count()) + " pixels differ:" + differences.Details();
}
