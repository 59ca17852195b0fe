#include "Class/Interface/TInterface.h"

#include "Class/Interface/TUIWindow.h"
#include "Class/Interface/UIDispatch.h"
#include "Class/TMouse.h"
#include "Global/Constants.h"

int TInterface::Init() {
  // In the kind list's order: the window's, the button's, the progress bar's and the text
  // input's. The text area's is not built: nothing creates a text area.
  UIDispatch::Active->CreateGradients();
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

// Each event goes to the focus object through its kind on the program's kind list: the
// first kind in the list's order that the object is, when that kind has the handler.

int TInterface::OnMouseLeave() {
  UIDispatch::Active->MouseLeave(TMouse::LastFocusObject.get());
  return 0;
}

int TInterface::OnMouseOver() {
  UIDispatch::Active->MouseOver(TMouse::FocusObject.get());
  return 0;
}

int TInterface::OnMouseHit() {
  // A window, a button or a progress bar locks the pointer, holding it from its hit to the
  // release; a panel does not, so its hit repeats every frame while the button is held.
  UIDispatch::Active->MouseHit(TMouse::FocusObject.get());
  return 0;
}

int TInterface::OnMouseDown() {
  UIDispatch::Active->MouseDown(TMouse::FocusObject.get());
  return 0;
}

int TInterface::OnMouseRelease() {
  UIDispatch::Active->MouseRelease(TMouse::FocusObject.get(), TMouse::Locked());
  return 0;
}
