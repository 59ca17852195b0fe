// TUIProgBar: a progress bar in a window's panel that also sets its value from a click.
//
// Create renders a framed background and a fill look once into Img (through the back
// buffer, so only at start-up) and appends the bar to its window's panel. Every frame the
// fill is squeezed to Progress percent of the inside and, with UIPROGBAR_TEXT, the value is
// drawn as text. Progress is not clamped. Parent is a back reference.
#pragma once

#include <array>

#include "Class/Interface/UIKind.h"
#include "Platform/Image.h"
#include "Platform/Object.h"

class TUIPanel;
class TUIWindow;

class TUIProgBar : public Platform::TObject {
 public:
  TUIPanel* Parent = nullptr;
  int X = 0;  // screen position, recomputed by Update
  int Y = 0;
  int W = 0;
  int H = 0;
  int LX = 0;  // offset from the panel's top-left corner
  int LY = 0;
  int Flags = 0;     // UIPROGBAR_* flags; only UIPROGBAR_TEXT changes anything
  int Progress = 0;  // percentage shown
  std::array<Platform::Ref<Platform::TImage>, 2> Img;  // [0] background and frame, [1] fill

  static Platform::Ref<Platform::TImage> GradientImg;  // 255 over 195, shared by all bars

  // GradientImg Null.
  static void InitState();

  static void CreateGradient();
  // Makes the bar at 50%, renders its looks and appends it to Window's panel. Flags 0 means
  // background, border and text (7).
  static Platform::Ref<TUIProgBar> Create(const Platform::Ref<TUIWindow>& Window, int X, int Y,
                                          int W, int H, int Flags);
  // Sets Progress from the pointer's x: the first clickable column of the inside (X + 2)
  // gives 100 / (W - 3), the last (X + W - 2) gives 100.
  void OnClick();
  void UpdateShape();
  void Update();

  // Left-button events (UIKind.h). The hit area leaves out two pixels at the left and top
  // and one at the right and bottom. A hit sets Progress (OnClick), raises the bar's window
  // and holds the pointer, so that moving while held changes nothing.
  UIRect HitArea() const { return {X + 2, Y + 2, W - 3, H - 3}; }
  static constexpr unsigned Handles = UIKind::OnMouseHit;
  int OnMouseHit();
};
