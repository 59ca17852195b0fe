#include "TUICheckBox.h"

#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIWindow.h"
#include "Class/Interface/UINotices.h"
#include "Class/Interface/UIShape.h"
#include "Class/Interface/WidgetPlacement.h"
#include "Class/TMouse.h"
#include "Function/DrawSquare.h"
#include "Platform/Draw.h"
#include "Platform/Graphics.h"
#include "Platform/List.h"

using namespace Platform;

Ref<TImage> TUICheckBox::GradientImg;

void TUICheckBox::InitState() { GradientImg = nullptr; }

void TUICheckBox::CreateGradient() { GradientImg = UIShape::Gradient(255, 195); }

Ref<TUICheckBox> TUICheckBox::Create(const Ref<TUIWindow>& Window, int X, int Y,
                                     std::string_view Text, int Checked) {
  const int W = BoxSize + 6 + TextWidth(Text);
  auto box = NewWidget<TUICheckBox>(Window, X, Y, W, BoxSize, 0);
  box->Text = Text;
  box->Checked = Checked;
  box->UpdateShape();
  ListAddLast(box->Parent->ChildList, box);
  return box;
}

void TUICheckBox::UpdateShape() {
  UIShape::BeginLook();
  for (int ticked = 0; ticked < 2; ++ticked) {
    // The caption leaves most of the look transparent: each look starts on the key colour.
    if (ticked) Cls();
    SetColor(181, 198, 221);
    DrawImageRect(GradientImg, 0, 0, BoxSize, BoxSize, 0);
    SetColor(0, 0, 0);
    DrawSquare(0, 0, BoxSize, BoxSize, 0);
    DrawText(Text, BoxSize + 6, 0);
    if (ticked) {
      // Two strokes, each two pixels thick.
      SetColor(55, 55, 110);
      for (int dy = 0; dy < 2; ++dy) {
        DrawLine(3, 7 + dy, 6, 10 + dy);
        DrawLine(6, 10 + dy, 12, 4 + dy);
      }
    }
    UIShape::ClipCorners(0, 0, BoxSize, BoxSize);  // leaves the colour white
    Img[ticked] = UIShape::Capture(W, H);
  }
  UIShape::EndLook();
}

void TUICheckBox::Update() {
  X = Parent->X + LX;
  Y = Parent->Y + LY;
  // The current colour is white, and the alpha is the window's: the look is drawn as it was
  // rendered, translucent with a dragged window.
  DrawImage(Img[Checked ? 1 : 0], X, Y, 0);
}

int TUICheckBox::OnMouseHit() {
  TMouse::Lock();
  Checked = Checked ? 0 : 1;
  UINotices::Post(*this, UIEVENT_CHECKBOX, Checked);
  Parent->Parent->BringToFront();
  return 0;
}
