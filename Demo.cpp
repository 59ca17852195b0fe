/*
 * Builds two sample windows at fixed places and holds each in a global reference, which
 * InitDemoState empties.
 */
#include "Demo.h"

#include "Shell.h"

Platform::Ref<TUIWindow> TestWindow;
Platform::Ref<TUIWindow> TestWindow2;

namespace Game {

void InitDemoState() {
  TestWindow = nullptr;
  TestWindow2 = nullptr;
}

void CreateDemoWindows() {
  TestWindow = TUIWindow::Create(100, 100, 300, 150, "Test Window", 0);
  TestWindow->AddButton(10, 10, 100, 20, "Click me!", 0);
  TestWindow2 = TUIWindow::Create(200, 200, 400, 300, "BIG WINDOW!", 0);
  // Offsets count from the panel's corner: this button spans 10 to 30 down.
  TestWindow2->AddButton(10, 10, 100, 20, "Click me!", 0);
  TestWindow2->AddButton(100, 100, 200, 60, "Click me!", 0);
  TestWindow2->AddProgBar(10, 40, 100, 20, 0);
  TestWindow2->AddTextInput(10, 200, 200, 20, 0);
}

}  // namespace Game
