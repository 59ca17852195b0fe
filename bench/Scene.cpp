#include "Scene.h"

#include <cmath>
#include <numbers>
#include <string>

#include "Class/Interface/TInterface.h"
#include "Class/Interface/TUIEditField.h"
#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIProgBar.h"
#include "Class/Interface/TUIWindow.h"
#include "Class/Interface/UINotices.h"
#include "Game.h"
#include "Platform/Input.h"
#include "Platform/Keys.h"
#include "Platform/List.h"

namespace Bench {

namespace {

// The content of "BIG WINDOW!", in a window titled "Window i" at the i-th place of a
// pattern that spreads the windows over the screen and overlaps them.
void CreateBigWindowCopy(int i) {
  auto window = TUIWindow::Create(20 + (i * 17) % 600, 20 + (i * 13) % 440, 400, 300,
                                  "Window " + std::to_string(i), 0);
  window->AddButton(10, 10, 100, 20, "Click me!", 0);
  window->AddButton(100, 100, 200, 60, "Click me!", 0);
  window->AddProgBar(10, 40, 100, 20, 0);
  window->AddTextInput(10, 200, 200, 20, 0);
}

TUIWindow* FrontWindow() {
  const Platform::TList& windows = *TUIWindow::WindowList;
  return windows.rbegin() == windows.rend() ? nullptr : Platform::As<TUIWindow>(*windows.rbegin());
}

TUIProgBar* BarOf(const TUIWindow& window) {
  for (const auto& child : *window.Panel->ChildList)
    if (auto* bar = Platform::As<TUIProgBar>(child)) return bar;
  return nullptr;
}

// One round of the script: grab the title bar, circle, let go, click the bar.
constexpr long kRound = 240;
constexpr long kCircleFrom = 2, kCircleTo = 200;
constexpr double kRadius = 80;

// Where the current round grabbed the window.
int grabX = 0, grabY = 0;

}  // namespace

void CreateScene(Scene scene, int windows) {
  if (scene == Scene::Empty) return;
  TInterface::Init();
  if (scene == Scene::Demonstration) return Game::CreateDemoWindows();
  if (scene == Scene::Typing) {
    auto window = TUIWindow::Create(200, 150, 600, 300, "Typing", 0);
    for (int i = 0; i < 4; ++i) TUIEditField::Create(window, 20, 20 + 40 * i, 300, 22, 120);
    TUIEditField::Focus(Platform::As<TUIEditField>(*window->Panel->ChildList->begin()));
    return;
  }
  for (int i = 1; i <= windows; ++i) CreateBigWindowCopy(i);
}

void Listen() {
  static volatile long heard = 0;
  if (const TUIWindow* window = FrontWindow())
    for (const auto& child : *window->Panel->ChildList)
      if (UINotices::From(child.get())) heard = heard + 1;
  for (const UINotice& notice : UINotices::All()) heard = heard + notice.Value;
}

void TypingStep(long step) {
  using namespace Platform;
  static const char* const kTyped[] = {"a", "\xC3\xA9", "\xE8\xAA\x9E", "\xD0\x96", " "};
  const long t = step % 100;
  // Keys go down and up in frames of their own, as a hand presses them.
  PostKey(KEY_LEFT, false);
  PostKey(KEY_BACKSPACE, false);
  PostKey(KEY_LSHIFT, false);
  PostKey(KEY_HOME, false);
  PostKey(KEY_END, false);
  if (t < 80) {
    PostText(kTyped[step % 5]);
  } else if (t == 80) {
    PostComposition("\xE3\x81\xAB\xE3\x81\xBB", 1);
  } else if (t == 81) {
    PostComposition("", 0);
    PostText("\xE6\x97\xA5\xE6\x9C\xAC");
  } else if (t == 82) {
    PostKey(KEY_LEFT, true);
    PostKeyRepeat(KEY_LEFT);
  } else if (t == 84) {
    PostKey(KEY_LSHIFT, true);
    PostKey(KEY_HOME, true);
  } else if (t == 86) {
    PostKey(KEY_BACKSPACE, true);  // the selection: all before the caret
  } else if (t == 88) {
    PostKey(KEY_END, true);
  } else if (t == 90) {
    PostKey(KEY_BACKSPACE, true);  // what the composition committed
    PostKeyRepeat(KEY_BACKSPACE);
  }
}

void DragStep(long step) {
  const TUIWindow* window = FrontWindow();
  if (!window) return;
  const long t = step % kRound;
  if (t == 0) {  // over the title bar, button up
    grabX = window->X + window->W / 2;
    grabY = window->Y + 10;
    Platform::PostButton(1, false);
    Platform::PostPointer(grabX, grabY);
  } else if (t < kCircleFrom) {
    Platform::PostButton(1, true);
  } else if (t <= kCircleTo) {  // a whole circle, ending where it began
    const double angle =
        2 * std::numbers::pi * double(t - kCircleFrom) / double(kCircleTo - kCircleFrom);
    Platform::PostPointer(grabX + int(std::lround(kRadius * std::sin(angle))),
                          grabY + int(std::lround(kRadius * (1 - std::cos(angle)))));
  } else if (t == kCircleTo + 1) {
    Platform::PostButton(1, false);
  } else if (const TUIProgBar* bar = BarOf(*window); bar && t == kCircleTo + 2) {
    // A different fill each round.
    Platform::PostPointer(bar->X + 2 + int(step / kRound * 7 % (bar->W - 3)), bar->Y + bar->H / 2);
  } else if (t == kCircleTo + 4) {
    Platform::PostButton(1, true);
  } else if (t == kCircleTo + 8) {
    Platform::PostButton(1, false);
  }
}

}  // namespace Bench
