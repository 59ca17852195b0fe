/*
 * Opens the shell, then fills one window with widgets, creating nothing if opening fails.
 */
#include "Options.h"

#include "Shell.h"

namespace Options {

Platform::Ref<TUIWindow> Window;

bool Startup() {
  if (!Game::OpenShell(DispatchFor<OptionsKinds>)) return false;
  // Must come before the check boxes, whose Create draws the gradient built here.
  TInterface::Init();
  Window = TUIWindow::Create(362, 284, 300, 200, "Options", 0);
  TUICheckBox::Create(Window, 12, 12, "Sound", 1);
  TUICheckBox::Create(Window, 12, 36, "Music", 0);
  TUICheckBox::Create(Window, 12, 60, "Full screen", 0);
  Window->AddButton(188, 132, 80, 24, "OK", 0);
  return true;
}

}  // namespace Options
