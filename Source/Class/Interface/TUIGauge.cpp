/*
 * Draws a value as a bar filled from the left. Create puts the gauge in the panel's child list,
 * and the setters keep the value inside the range, so Update can turn it into a pixel width
 * through FillWidth without checking it. The gradient image is shared and tinted by the current
 * colour for each part.
 */
#include "Class/Interface/TUIGauge.h"

#include <algorithm>
#include <utility>

#include "Class/Interface/UIClip.h"
#include "Class/Interface/UIShape.h"
#include "Class/Interface/WidgetPlacement.h"
#include "Function/DrawSquare.h"
#include "Platform/Draw.h"
#include "Platform/List.h"
#include "Platform/Text.h"

using namespace Platform;

Ref<TImage> TUIGauge::GradientImg;

void TUIGauge::InitState() { GradientImg = nullptr; }

void TUIGauge::CreateGradient() { GradientImg = UIShape::Gradient(255, 195); }

Ref<TUIGauge> TUIGauge::Create(const Ref<TUIWindow>& Window, int X, int Y, int W, int H, int Min,
                               int Max, int Value) {
  auto gauge = NewWidget<TUIGauge>(Window, X, Y, W, H, 0);
  // The range goes first: with the default 0..100 still in place, a Value of 300 meant for 0..500
  // would be cut to 100.
  gauge->SetRange(Min, Max);
  gauge->SetValue(Value);
  ListAddLast(gauge->Parent->ChildList, gauge);
  return gauge;
}

void TUIGauge::SetValue(int value) { value_ = std::clamp(value, min_, max_); }

void TUIGauge::SetRange(int min, int max) {
  // std::clamp in SetValue needs its low bound no greater than its high one.
  if (min > max) std::swap(min, max);
  min_ = min;
  max_ = max;
  SetValue(value_);
}

int TUIGauge::FillWidth() const {
  const long long inside = std::max(0, W - 2);
  // In 64 bits: the range may span the whole Int range.
  const long long span = 0ll + max_ - min_;
  if (span == 0) return static_cast<int>(inside);
  // Multiplied before dividing, and rounded down: W 102, range 0..3 and value 1 give 100 * 1 / 3 =
  // 33 columns.
  return static_cast<int>(inside * (0ll + value_ - min_) / span);
}

void TUIGauge::Update() {
  X = Parent->X + LX;
  Y = Parent->Y + LY;
  const UIClip clip({X, Y, W, H});
  const float x = static_cast<float>(X), y = static_cast<float>(Y);
  SetColor(Back.R, Back.G, Back.B);
  DrawImageRect(GradientImg, x, y, static_cast<float>(W), static_cast<float>(H), 0);
  if (const int fill = FillWidth(); fill > 0) {
    SetColor(Fill.R, Fill.G, Fill.B);
    DrawImageRect(GradientImg, x + 1, y + 1, static_cast<float>(fill), static_cast<float>(H - 2),
                  0);
  }
  SetColor(Frame.R, Frame.G, Frame.B);
  DrawSquare(X, Y, W, H, 0);
  if (!Text.empty()) {
    const float tx = static_cast<float>(X + (W - UnicodeTextWidth(Text)) / 2);
    const float ty = static_cast<float>(Y + (H - 16) / 2);
    SetColor(0, 0, 0);
    DrawUnicodeText(Text, tx + 1, ty);
    DrawUnicodeText(Text, tx - 1, ty);
    DrawUnicodeText(Text, tx, ty - 1);
    DrawUnicodeText(Text, tx, ty + 1);
    SetColor(TextColor.R, TextColor.G, TextColor.B);
    // Last, so that it covers the middle of the four black copies.
    DrawUnicodeText(Text, tx, ty);
  }
  SetColor(255, 255, 255);
}
