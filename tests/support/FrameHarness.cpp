#include "FrameHarness.h"

#include "Game.h"
#include "Platform/Draw.h"
#include "Platform/Graphics.h"
#include "Platform/Input.h"
#include "Platform/System.h"
#include "TestSystem.h"

FrameHarness::FrameHarness() {
  TestSystem::PreferWindowlessVideo();  // a caller may pick a real window
  int now = 1000;
  Platform::SetTimeSource([now]() mutable { return now += 16; }, [](int) {});
  Platform::SetPresentHook(&FrameHarness::Capture, this);
}

FrameHarness::~FrameHarness() {
  Platform::SetPresentHook(nullptr, nullptr);
  Platform::SetTimeSource(nullptr, nullptr);
  Platform::ResetInput();
}

bool FrameHarness::Start() {
  if (!Game::Startup()) return false;
  // Whatever the window system reported while opening (focus, say) is not part of a script.
  if (!TestSystem::SettleNewWindow()) return false;
  Platform::MouseX();
  Platform::ResetInput();
  return true;
}

FrameHarness& FrameHarness::Pointer(int x, int y) {
  Platform::PostPointer(x, y);
  return *this;
}

FrameHarness& FrameHarness::Press(int button) {
  Platform::PostButton(button, true);
  return *this;
}

FrameHarness& FrameHarness::Release(int button) {
  Platform::PostButton(button, false);
  return *this;
}

FrameHarness& FrameHarness::Wheel(int notches) {
  Platform::PostWheel(notches);
  return *this;
}

FrameHarness& FrameHarness::Key(int code) {
  Platform::PostKeyDown(code);
  return *this;
}

FrameHarness& FrameHarness::CloseRequest() {
  Platform::PostCloseRequest();
  return *this;
}

FrameHarness& FrameHarness::FocusChange() {
  Platform::PostFocusChange();
  return *this;
}

bool FrameHarness::Frame() {
  if (Game::ExitRequested()) return false;
  Game::Frame();
  return true;
}

bool FrameHarness::Frames(int n) {
  for (int i = 0; i < n; ++i)
    if (!Frame()) return false;
  return true;
}

void FrameHarness::Capture(void* self) {
  auto* harness = static_cast<FrameHarness*>(self);
  if (!harness->keepPixels_) return;
  harness->pixels_ =
      Platform::GrabPixmap(0, 0, Platform::GraphicsWidth(), Platform::GraphicsHeight());
}
