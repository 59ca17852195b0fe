// TUICheckBox: a small box with a caption that is ticked and unticked by clicks; a widget kind
// of this program's own, on the shell's interface.
//
// Create renders both looks once (the shaded box, the tick or not, the caption in black; all
// else transparent) through the back buffer, so only at start-up, and appends the box to its
// window's panel. A hit toggles Checked, tells the program (a notice UIEVENT_CHECKBOX with the
// new Checked), raises the window and holds the pointer, so that one press toggles once
// however long it is held. The look, caption included, is the hit area.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Class/Interface/UIKind.h"
#include "Class/Interface/UINotices.h"
#include "Platform/Image.h"
#include "Platform/Object.h"

class TUIPanel;
class TUIWindow;

// The notice a box posts when a click toggles it (UINotices.h); its value is the new Checked.
constexpr int UIEVENT_CHECKBOX = UIEVENT_PROGRAM + 0;

class TUICheckBox : public Platform::TObject {
 public:
  TUIPanel* Parent = nullptr;
  std::string Text;  // caption, right of the box
  int X = 0;         // screen position, recomputed by Update
  int Y = 0;
  int W = 0;  // the box and the caption
  int H = 0;
  int LX = 0;  // offset from the panel's top-left corner
  int LY = 0;
  int Flags = 0;                                       // stored; nothing reads it
  int Checked = 0;                                     // 1 when ticked
  std::array<Platform::Ref<Platform::TImage>, 2> Img;  // looks, indexed by Checked

  static constexpr int BoxSize = 16;
  static Platform::Ref<Platform::TImage> GradientImg;  // 255 over 195, shared by all boxes

  // GradientImg Null.
  static void InitState();
  // GradientImg built; TInterface::Init calls it, as the box's kind is on the program's list.
  static void CreateGradient();
  // Makes the box, ticked or not, renders its looks and appends it to Window's panel.
  static Platform::Ref<TUICheckBox> Create(const Platform::Ref<TUIWindow>& Window, int X, int Y,
                                           std::string_view Text, int Checked);
  void UpdateShape();
  // Takes the screen position from the panel and draws the look of Checked.
  void Update();

  UIRect HitArea() const { return {X, Y, W, H}; }
  static constexpr unsigned Handles = UIKind::OnMouseHit;
  int OnMouseHit();
};
