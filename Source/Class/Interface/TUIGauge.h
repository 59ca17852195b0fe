// TUIGauge: a bar in a window's panel that shows a value within a range, and only shows it.
//
// The inside (all but a one-pixel frame) is filled from the left in proportion to
// (Value - Min) / (Max - Min); a range of one value shows full. Value always lies within
// Min..Max: SetValue and SetRange clamp it, and a range given backwards is turned round. Text,
// none by default, is drawn centred over the bar, outlined in black. The gauge has no hit
// area and no looks of its own to flash: the pointer falls through to the panel, and a click
// on it tells the program nothing. Nothing is rendered ahead, so a program may create one at
// any time; its colours default to the progress bar's.
#pragma once

#include <string>
#include <string_view>

#include "Class/Interface/UIColor.h"
#include "Class/Interface/UIKind.h"
#include "Platform/Image.h"
#include "Platform/Object.h"

class TUIPanel;
class TUIWindow;

class TUIGauge : public Platform::TObject {
 public:
  TUIPanel* Parent = nullptr;
  std::string Text;                  // drawn over the bar; empty: none
  UIColor Back{112, 146, 190};       // the empty part, shaded by the gradient
  UIColor Fill{181, 198, 221};       // the filled part, shaded by the gradient
  UIColor Frame{0, 0, 0};            // the one-pixel frame
  UIColor TextColor{255, 255, 255};  // the text, inside its black outline
  int X = 0;                         // screen position, recomputed by Update
  int Y = 0;
  int W = 0;
  int H = 0;
  int LX = 0;  // offset from the panel's top-left corner
  int LY = 0;
  int Flags = 0;  // stored; nothing reads it

  static Platform::Ref<Platform::TImage> GradientImg;  // 255 over 195, shared by all gauges

  // GradientImg Null.
  static void InitState();
  static void CreateGradient();
  // Makes the gauge over Min..Max showing Value (clamped) and appends it to Window's panel.
  static Platform::Ref<TUIGauge> Create(const Platform::Ref<TUIWindow>& Window, int X, int Y, int W,
                                        int H, int Min, int Max, int Value);

  int Value() const { return value_; }
  int Min() const { return min_; }
  int Max() const { return max_; }
  // Value, clamped to Min..Max.
  void SetValue(int value);
  // The range (Min and Max swapped when Min > Max); Value is clamped into it.
  void SetRange(int min, int max);
  // The filled columns of the inside: 0 at Min, W - 2 at Max (none when W < 3).
  int FillWidth() const;

  // Takes the screen position from the panel and draws the bar, cut to its place.
  void Update();

 private:
  int min_ = 0, max_ = 100, value_ = 0;
};
