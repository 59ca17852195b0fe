/*
 * Gives each rendering test an open 1024 x 768 GL back buffer cleared to white, reads its pixels
 * back for comparison, and resets the drawing state afterwards so that none of it leaks into the
 * next test.
 */
#include "GraphicsFixture.h"

#include "TestSystem.h"

void GraphicsTest::SetUp() {
  TestSystem::PreferWindowlessVideo();
  Platform::SetGraphicsDriver(Platform::GL2DDriver(), Platform::GRAPHICS_BACKBUFFER);
  ASSERT_TRUE(Platform::Graphics(1024, 768)) << Platform::GraphicsError();
  ASSERT_TRUE(TestSystem::SettleNewWindow()) << "the new window never got the focus";
  Platform::SetClsColor(255, 255, 255);
  Platform::Cls();
}

void GraphicsTest::TearDown() {
  // Leave the drawing state as every test expects to find it.
  Platform::SetColor(255, 255, 255);
  Platform::SetAlpha(1);
  Platform::SetBlend(Platform::MASKBLEND);
  Platform::SetOrigin(0, 0);
}

Platform::Ref<Platform::TPixmap> GraphicsTest::Frame() {
  return Platform::GrabPixmap(0, 0, Platform::GraphicsWidth(), Platform::GraphicsHeight());
}

Rgb GraphicsTest::At(int x, int y) { return PixelOf(Platform::GrabPixmap(x, y, 1, 1), 0, 0); }

int DriverRounding() {
  // Only the start of the name is compared, so details after it do not matter.
  return Platform::GLDriverName().starts_with("llvmpipe") ? 0 : 1;
}
