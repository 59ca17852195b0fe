// InterfaceRenderTest: the interface's looks rendered and drawn by the real renderer.
//
// SetUp opens the renderer (GraphicsTest), gives every type its initial state, makes magenta
// the mask colour and white the clear colour, and builds the shared gradient images, as the
// program's start-up does; TearDown drops the windows a test made. The free helpers model
// what a look should hold: font glyphs and their outline (Pixels.h has the rest).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIWindow.h"
#include "GraphicsFixture.h"
#include "Platform/Image.h"
#include "Platform/List.h"

class InterfaceRenderTest : public GraphicsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Clears the back buffer to `background`, draws every window as a frame does and reads
  // the whole back buffer back. The clear colour is white again afterwards.
  static Platform::Ref<Platform::TPixmap> DrawWindowsOver(const Rgb& background);

  // The window's i-th widget as a T, or nullptr.
  template <class T>
  static T* Child(const Platform::Ref<TUIWindow>& window, std::size_t i) {
    return Platform::As<T>((*window->Panel->ChildList)[i]);
  }
};

// Text in the built-in font, in its own coordinates (top-left of the first cell at 0, 0;
// ASCII only): whether (x, y) is a glyph pixel, and whether it belongs to the one-pixel
// black rim of outlined text, a direct neighbour of a glyph pixel that is not one itself.
bool GlyphAt(std::string_view text, int x, int y);
bool RimAt(std::string_view text, int x, int y);

// "" when the two pictures are the same size and every channel of every pixel is within
// `tolerance` levels (exact by default), else how many pixels differ and the first few.
std::string PictureDifference(const Platform::Ref<Platform::TPixmap>& a,
                              const Platform::Ref<Platform::TPixmap>& b, int tolerance = 0);
