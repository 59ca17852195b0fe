/*
 * Places the panel within its window and passes updates to its widgets.
 */
#include "Class/Interface/TUIPanel.h"

#include "Class/Interface/TUIWindow.h"
#include "Class/Interface/UIDispatch.h"

using namespace Platform;

Ref<TUIPanel> TUIPanel::Create(TUIWindow* Parent, int X, int Y, int W, int H) {
  auto panel = std::make_shared<TUIPanel>();
  panel->Parent = Parent;
  panel->LX = X;
  panel->LY = Y;
  panel->W = W;
  panel->H = H;
  panel->ChildList = CreateList();
  return panel;
}

void TUIPanel::Update() {
  // Window X 100, CX 4 and LX 10 give 114, to which the widgets add their own LX.
  X = Parent->X + Parent->CX + LX;
  Y = Parent->Y + Parent->CY + LY;
  UIDispatch::Active->UpdateWidgets(*ChildList);
}

int TUIPanel::OnMouseHit() {
  Parent->BringToFront();
  return 0;
}
