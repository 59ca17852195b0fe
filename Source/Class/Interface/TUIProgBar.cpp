#include "Class/Interface/TUIProgBar.h"

#include <cmath>
#include <limits>
#include <string>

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
#include "Platform/Input.h"
#include "Platform/List.h"
#include "Platform/Strings.h"

using namespace Platform;

Ref<TImage> TUIProgBar::GradientImg;

namespace {
// Float to Int toward zero. Values an Int cannot hold (a bar too narrow to be clicked
// divides by zero) saturate, and NaN gives 0, instead of being undefined.
int TruncateToInt(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}
}  // namespace

void TUIProgBar::InitState() { GradientImg = nullptr; }

void TUIProgBar::CreateGradient() { GradientImg = UIShape::Gradient(255, 195); }

Ref<TUIProgBar> TUIProgBar::Create(const Ref<TUIWindow>& Window, int X, int Y, int W, int H,
                                   int Flags) {
  auto bar = NewWidget<TUIProgBar>(Window, X, Y, W, H, Flags);
  bar->Progress = 50;
  if (bar->Flags == UIPROGBAR_DEFAULT)
    bar->Flags = UIPROGBAR_BACKGROUND + UIPROGBAR_BORDER + UIPROGBAR_TEXT;
  bar->UpdateShape();
  ListAddLast(bar->Parent->ChildList, bar);
  return bar;
}

void TUIProgBar::OnClick() {
  const int m = MouseX();
  // The clickable columns run from X + 2 to X + W - 2, so the numerator runs 1 .. W - 3.
  const float fraction = static_cast<float>(m - (X + 1)) / static_cast<float>(W - 3);
  Progress = TruncateToInt(fraction * 100.0f);
}

int TUIProgBar::OnMouseHit() {
  TMouse::Lock();
  OnClick();
  UINotices::Post(*this, UIEVENT_PROGBAR, Progress);
  Parent->Parent->BringToFront();
  return 0;
}

void TUIProgBar::UpdateShape() {
  UIShape::BeginLook();
  SetColor(112, 146, 190);
  DrawImageRect(GradientImg, 0, 0, W, H, 0);
  SetColor(0, 0, 0);
  DrawSquare(0, 0, W, H, 0);
  UIShape::ClipCorners(0, 0, W, H);
  Img[0] = UIShape::Capture(W, H);
  Cls();
  // The fill has neither frame nor clipped corners: it is drawn inside the frame.
  SetColor(181, 198, 221);
  DrawImageRect(GradientImg, 0, 0, W, H, 0);
  SetColor(255, 255, 255);
  Img[1] = UIShape::Capture(W, H);
  UIShape::EndLook();
}

void TUIProgBar::Update() {
  X = Parent->X + LX;
  Y = Parent->Y + LY;
  DrawImage(Img[0], X, Y, 0);
  if (Img[1]) {
    const float fill = static_cast<float>(W - 2) * (static_cast<float>(Progress) / 100.0f);
    DrawImageRect(Img[1], X + 1, Y + 1, fill, H - 2, 0);
  }
  if (Flags & UIPROGBAR_TEXT) {
    // At most 12 characters ("-2147483648%"): the string stays in its inline buffer.
    std::string text = FromInt(Progress);
    text += '%';
    DrawOutlinedText(text, X + W / 2, Y + 2 + H / 2, 3);
  }
}
