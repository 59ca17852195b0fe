// TUIButton: a push button in a window's panel, with normal, hover and pressed looks.
//
// Create renders the three looks once into Img (through the back buffer, so only at
// start-up) and appends the button to its window's panel. The button never reads the mouse:
// the interface manager's events set State (0 normal, 1 hover, 2 pressed); any other State
// draws nothing. X and Y are screen positions from the last Update; Parent is a back
// reference.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Class/Interface/UIKind.h"
#include "Platform/Image.h"
#include "Platform/Object.h"

class TUIPanel;
class TUIWindow;

class TUIButton : public Platform::TObject {
 public:
  TUIPanel* Parent = nullptr;
  std::string Text;  // caption
  int X = 0;         // screen position, recomputed by Update
  int Y = 0;
  int W = 0;
  int H = 0;
  int LX = 0;  // offset from the panel's top-left corner
  int LY = 0;
  std::array<Platform::Ref<Platform::TImage>, 3> Img;  // looks, indexed by State
  int Flags = 0;                                       // stored; nothing reads it
  int State = 0;

  // [0] light at the top (255 over 195), [1] dark at the top; shared by all buttons.
  static std::array<Platform::Ref<Platform::TImage>, 2> GradientImg;

  // GradientImg back to two empty slots.
  static void InitState();

  static void CreateGradient();
  // Makes the button, renders its looks and appends it to Window's panel.
  static Platform::Ref<TUIButton> Create(const Platform::Ref<TUIWindow>& Window, int X, int Y,
                                         int W, int H, std::string_view Text, int Flags);
  void UpdateShape();
  // Takes the screen position from the panel and draws the look of State.
  void Update();

  // Left-button events (UIKind.h): they set State. A hit holds the pointer and raises the
  // button's window. Letting go of the pointer it held, over the button, is a click: the
  // program hears it as a notice (UINotices.h, UIEVENT_BUTTON); let go elsewhere, nothing.
  UIRect HitArea() const { return {X, Y, W, H}; }
  static constexpr unsigned Handles = UIKind::OnMouseLeave | UIKind::OnMouseOver |
                                      UIKind::OnMouseHit | UIKind::OnMouseDown |
                                      UIKind::OnMouseRelease;
  void OnMouseLeave() { State = 0; }
  void OnMouseOver() { State = 1; }
  int OnMouseHit();
  void OnMouseDown() { State = 2; }
  void OnMouseRelease(int Locked);
};
