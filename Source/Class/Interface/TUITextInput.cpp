/*
 * Turns a gradient and a frame into one stored image per field, which Update then draws at the
 * panel's current position. CreateGradient has to run before the first Create, because UpdateShape
 * stretches that gradient over the field.
 */
#include "Class/Interface/TUITextInput.h"

#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIWindow.h"
#include "Class/Interface/UIShape.h"
#include "Class/Interface/WidgetPlacement.h"
#include "Function/DrawSquare.h"
#include "Platform/Draw.h"

using namespace Platform;

Ref<TImage> TUITextInput::GradientImg;

void TUITextInput::InitState() { GradientImg = nullptr; }

void TUITextInput::CreateGradient() { GradientImg = UIShape::Gradient(255, 195); }

Ref<TUITextInput> TUITextInput::Create(const Ref<TUIWindow>& Window, int X, int Y, int W, int H,
                                       int Flags) {
  auto input = NewWidget<TUITextInput>(Window, X, Y, W, H, Flags);
  input->UpdateShape();
  ListAddLast(input->Parent->ChildList, input);
  return input;
}

void TUITextInput::UpdateShape() {
  UIShape::BeginLook();
  SetColor(181, 198, 221);
  DrawImageRect(GradientImg, 0, 0, W, H, 0);
  SetColor(0, 0, 0);
  DrawSquare(0, 0, W, H, 0);
  // Follows the frame so that its corner pixels are cut too, and precedes Capture, which takes the
  // finished look.
  UIShape::ClipCorners(0, 0, W, H);
  Img = UIShape::Capture(W, H);
  UIShape::EndLook();
}

void TUITextInput::Update() {
  X = Parent->X + LX;
  Y = Parent->Y + LY;
  DrawImage(Img, X, Y, 0);
}
