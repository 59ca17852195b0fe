/*
 * Runs the program's own frames with drawing discarded and a scripted clock, so tests of the
 * interface's logic repeat exactly. The fake clock goes in before the types and images are set up,
 * and TearDown takes it out again.
 */
#include "LogicFixture.h"

#include "Class/Interface/TInterface.h"
#include "Game.h"
#include "Platform/Draw.h"
#include "Platform/Graphics.h"
#include "Platform/Input.h"
#include "Platform/System.h"

namespace {
int fakeNow = 0;
}  // namespace

void LogicFixture::SetUp() {
  Platform::SetGraphicsDriver(Platform::NullDriver(), 0);
  ASSERT_TRUE(Platform::Graphics(1024, 768));
  Platform::SetMaskColor(255, 0, 255);
  Platform::SetClsColor(255, 255, 255);
  // Each test starts from the same time, whatever ran before it; the first reading is 1016.
  fakeNow = 1000;
  // A clock that always moves on, so the application clock never sleeps in tests.
  Platform::SetTimeSource([] { return fakeNow += 16; }, [](int) {});
  Platform::ResetInput();
  Game::InitTypeState();
  TInterface::Init();
}

void LogicFixture::TearDown() {
  Platform::SetTimeSource({}, {});
  Platform::SetEventSource(nullptr);
  Platform::ResetInput();
  Game::InitTypeState();
}

// A press needs two held Steps to hit: the first gives button state 1, the second state 2.
void LogicFixture::Step(int x, int y, bool leftHeld) {
  Platform::PostPointer(x, y);
  Platform::PostButton(1, leftHeld);
  Frame();
}

void LogicFixture::Frame() { Game::Frame(); }

// An entry that is not a window becomes nullptr, which Titles has to allow for.
std::vector<TUIWindow*> LogicFixture::Stack() {
  std::vector<TUIWindow*> windows;
  for (const auto& item : *TUIWindow::WindowList) windows.push_back(Platform::As<TUIWindow>(item));
  return windows;
}

std::vector<std::string> LogicFixture::Titles() {
  std::vector<std::string> titles;
  for (TUIWindow* window : Stack()) titles.push_back(window ? window->Text[0] : "<not a window>");
  return titles;
}
