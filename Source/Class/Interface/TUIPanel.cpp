#include "Class/Interface/TUIPanel.h"

#include "Class/Interface/TUIButton.h"
#include "Class/Interface/TUIProgBar.h"
#include "Class/Interface/TUITextInput.h"
#include "Class/Interface/TUIWindow.h"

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
  X = Parent->X + Parent->CX + LX;
  Y = Parent->Y + Parent->CY + LY;
  for (const Ref<TObject>& child : *ChildList) {
    if (TUIButton* button = As<TUIButton>(child))
      button->Update();
    else if (TUIProgBar* bar = As<TUIProgBar>(child))
      bar->Update();
    else if (TUITextInput* input = As<TUITextInput>(child))
      input->Update();
  }
}
