#include "Class/Interface/TUITextInput.h"

#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIWindow.h"
#include "Class/TGraphicsHandle.h"
#include "Function/DrawSquare.h"
#include "Function/GenRgb.h"
#include "Platform/Draw.h"
#include "Platform/Graphics.h"
#include "Platform/Pixmap.h"

using namespace Platform;

Ref<TImage> TUITextInput::GradientImg;

void TUITextInput::InitState() { GradientImg = nullptr; }

void TUITextInput::CreateGradient() {
  Ref<TPixmap> pixmap = CreatePixmap(1, 2, PF_I8, 4);
  WritePixel(pixmap, 0, 0, GenRgb(255, 255, 255, 255));
  WritePixel(pixmap, 0, 1, GenRgb(195, 195, 195, 255));
  GradientImg = LoadImage(pixmap, -1);
}

Ref<TUITextInput> TUITextInput::Create(const Ref<TUIWindow>& Window, int X, int Y, int W, int H,
                                       int Flags) {
  auto input = std::make_shared<TUITextInput>();
  input->Parent = Window->Panel.get();
  input->LX = X;
  input->LY = Y;
  input->W = W;
  input->H = H;
  input->Flags = Flags;
  input->UpdateShape();
  ListAddLast(input->Parent->ChildList, input);
  return input;
}

void TUITextInput::UpdateShape() {
  SetClsColor(255, 0, 255);
  Cls();
  SetColor(181, 198, 221);
  DrawImageRect(GradientImg, 0, 0, W, H, 0);
  SetColor(0, 0, 0);
  DrawSquare(0, 0, W, H, 0);
  SetColor(255, 0, 255);
  Plot(0, 0);
  Plot(W - 1, 0);
  Plot(0, H - 1);
  Plot(W - 1, H - 1);
  SetColor(255, 255, 255);
  Img = LoadImage(ColorKeyPixmap(GrabPixmap(0, 0, W, H), 255, 0, 255), -1);
  TGraphicsHandle::ResetCLSColor();
  Cls();
}

void TUITextInput::Update() {
  X = Parent->X + LX;
  Y = Parent->Y + LY;
  DrawImage(Img, X, Y, 0);
}
