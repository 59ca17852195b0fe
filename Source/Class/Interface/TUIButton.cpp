#include "Class/Interface/TUIButton.h"

#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIWindow.h"
#include "Class/Interface/UINotices.h"
#include "Class/Interface/UIShape.h"
#include "Class/Interface/WidgetPlacement.h"
#include "Class/TMouse.h"
#include "Function/DrawOutlinedText.h"
#include "Function/DrawSquare.h"
#include "Global/Constants.h"
#include "Platform/Draw.h"
#include "Platform/Graphics.h"
#include "Platform/List.h"

using namespace Platform;

std::array<Ref<TImage>, 2> TUIButton::GradientImg;

namespace {
struct Look {
  int Gradient;
  int Face[3];
  int Caption[3];
};
constexpr Look kLooks[3] = {
    {0, {147, 172, 206}, {205, 217, 233}},  // normal
    {0, {207, 218, 233}, {255, 255, 255}},  // hover
    {1, {55, 55, 110}, {131, 159, 199}},    // pressed: the inverted gradient
};
}  // namespace

void TUIButton::InitState() { GradientImg = {nullptr, nullptr}; }

void TUIButton::CreateGradient() {
  GradientImg[0] = UIShape::Gradient(255, 195);
  GradientImg[1] = UIShape::Gradient(195, 255);
}

Ref<TUIButton> TUIButton::Create(const Ref<TUIWindow>& Window, int X, int Y, int W, int H,
                                 std::string_view Text, int Flags) {
  auto button = NewWidget<TUIButton>(Window, X, Y, W, H, Flags);
  button->Text = Text;
  button->UpdateShape();
  ListAddLast(button->Parent->ChildList, button);
  return button;
}

void TUIButton::UpdateShape() {
  UIShape::BeginLook();
  for (int s = 0; s < 3; ++s) {
    const Look& look = kLooks[s];
    SetColor(look.Face[0], look.Face[1], look.Face[2]);
    DrawImageRect(GradientImg[look.Gradient], 0, 0, W, H, 0);
    SetColor(0, 0, 0);
    DrawSquare(0, 0, W, H, 0);
    SetColor(look.Caption[0], look.Caption[1], look.Caption[2]);
    DrawOutlinedText(Text, W / 2, H / 2 + 4, 3);
    UIShape::ClipCorners(0, 0, W, H);
    Img[s] = UIShape::Capture(W, H);
    // Each look paints its whole rectangle, so only the first one is cleared away.
    if (s == 0) Cls();
  }
  UIShape::EndLook();
}

int TUIButton::OnMouseHit() {
  TMouse::Lock();
  Parent->Parent->BringToFront();
  return 0;
}

void TUIButton::OnMouseRelease(int Locked) {
  // Only the press this button held is a click, and only when let go over it: the hit test
  // also tells a window in front of it apart.
  if (Locked && TMouse::CheckUICol().get() == this) UINotices::Post(*this, UIEVENT_BUTTON);
}

void TUIButton::Update() {
  X = Parent->X + LX;
  Y = Parent->Y + LY;
  if (State >= 0 && State <= 2) DrawImage(Img[State], X, Y, 0);
}
