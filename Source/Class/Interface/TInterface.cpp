#include "Class/Interface/TInterface.h"

#include <utility>
#include <vector>

#include "Class/Interface/TUIEditField.h"
#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIWindow.h"
#include "Class/Interface/UIDispatch.h"
#include "Class/Interface/UIHit.h"
#include "Class/Interface/UINotices.h"
#include "Class/TMouse.h"
#include "Global/Constants.h"

namespace {
// What the game asked for during a frame. Cleared, never shrunk: the capacity stays, so a
// frame that asks allocates only beyond what an earlier one asked.
std::vector<std::function<void()>> opening, building;
std::vector<Platform::Ref<TUIWindow>> closing;

// Whether `object` is the window, its panel or one of its widgets.
bool PartOf(const Platform::TObject* object, const TUIWindow& window) {
  if (!object) return false;
  if (object == &window || object == window.Panel.get()) return true;
  return window.Panel && window.Panel->ChildList->Contains(object);
}

void TakeOffScreen(const TUIWindow& window) {
  if (!TUIWindow::WindowList->Remove(&window)) return;
  // A press held on it ends with nothing to send to; the lock stays until the release, so
  // the press cannot land on whatever lies beneath.
  if (PartOf(TMouse::FocusObject.get(), window)) TMouse::FocusObject = nullptr;
  if (PartOf(TMouse::LastFocusObject.get(), window)) TMouse::LastFocusObject = nullptr;
  // A field of it that has the keyboard lets go too, ending any composition in it.
  if (PartOf(TUIEditField::Focused.get(), window)) TUIEditField::Focus(nullptr);
}
}  // namespace

void TInterface::InitState() {
  opening.clear();
  building.clear();
  closing.clear();
  TMouse::HitTest = &UIHit;  // the mouse's CheckUICol asks the interface
}

void TInterface::Open(std::function<void()> build) {
  if (build) opening.push_back(std::move(build));
}

void TInterface::Close(Platform::Ref<TUIWindow> window) {
  if (window) closing.push_back(std::move(window));
}

void TInterface::StartFrame() {
  UINotices::Drop();
  for (const Platform::Ref<TUIWindow>& window : closing) TakeOffScreen(*window);
  closing.clear();
  // Builds run from a list of their own: one that opens more adds to `opening` meanwhile.
  std::swap(opening, building);
  for (const std::function<void()>& build : building) build();
  building.clear();
}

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
