#include "Class/Interface/TInterface.h"

#include "Class/Interface/TUIButton.h"
#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIProgBar.h"
#include "Class/Interface/TUITextInput.h"
#include "Class/Interface/TUIWindow.h"
#include "Class/TMouse.h"
#include "Global/Constants.h"

using Platform::As;

int TInterface::Init() {
  // The text area's gradient is not built: nothing creates a text area.
  TUIWindow::CreateGradient();
  TUIButton::CreateGradient();
  TUIProgBar::CreateGradient();
  TUITextInput::CreateGradient();
  return 0;
}

int TInterface::Update() {
  // While locked, FocusObject stays the object that was hit, wherever the pointer goes.
  if (!TMouse::Locked()) {
    TMouse::FocusObject = TMouse::CheckUICol();
    if (TMouse::FocusObject) OnMouseOver();
    if (TMouse::LastFocusObject != TMouse::FocusObject) OnMouseLeave();
  }
  // Down is 0 in the first frame of a press, so a press first runs the release branch and
  // is accepted one frame later.
  if (TMouse::Down(MOUSE_LEFT)) {
    if (!TMouse::Locked()) {
      if (TMouse::FocusObject) OnMouseHit();
    } else {
      OnMouseDown();
    }
  } else {
    OnMouseRelease();
    TMouse::LastFocusObject = std::move(TMouse::FocusObject);
    TMouse::FocusObject = nullptr;
    TMouse::Unlock();
  }
  // Mouse handling comes first, so a raised or moved window is drawn so in this frame.
  TUIWindow::UpdateAll();
  return 0;
}

int TInterface::OnMouseLeave() {
  if (TUIButton* button = As<TUIButton>(TMouse::LastFocusObject)) button->State = 0;
  return 0;
}

int TInterface::OnMouseOver() {
  if (TUIButton* button = As<TUIButton>(TMouse::FocusObject)) button->State = 1;
  return 0;
}

int TInterface::OnMouseHit() {
  const Platform::Ref<Platform::TObject>& focus = TMouse::FocusObject;
  if (TUIWindow* window = As<TUIWindow>(focus)) {
    TMouse::Lock();
    window->BringToFront();
  }
  // A panel raises its window but does not lock: the hit repeats every frame while held.
  if (TUIPanel* panel = As<TUIPanel>(focus)) panel->Parent->BringToFront();
  if (TUIButton* button = As<TUIButton>(focus)) {
    TMouse::Lock();
    button->Parent->Parent->BringToFront();
  }
  if (TUIProgBar* bar = As<TUIProgBar>(focus)) {
    TMouse::Lock();
    bar->OnClick();
    bar->Parent->Parent->BringToFront();
  }
  return 0;
}

int TInterface::OnMouseDown() {
  if (TUIWindow* window = As<TUIWindow>(TMouse::FocusObject)) window->Drag();
  if (TUIButton* button = As<TUIButton>(TMouse::FocusObject)) button->State = 2;
  return 0;
}

int TInterface::OnMouseRelease() {
  if (TUIWindow* window = As<TUIWindow>(TMouse::FocusObject)) {
    // The pointer's last movement can arrive together with the release: a window being
    // dragged (still locked) takes it first, so it settles where it was dropped.
    if (TMouse::Locked()) window->Drag();
    window->StopDrag();
  }
  return 0;
}
