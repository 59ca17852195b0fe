// TUITextLine: one line of a program's own text in a window's panel, a label.
//
// The text (UTF-8, any language, Platform/Text.h) is drawn in Color on one line, aligned left,
// centred or right within the widget's place and centred in its height; what does not fit is
// cut at the place's edges (so a centred text too long loses both ends). It never takes the
// pointer: clicks fall through to the panel. Nothing is rendered ahead, so a program may
// create one at any time and change Text, Color and Align whenever it likes.
#pragma once

#include <string>
#include <string_view>

#include "Class/Interface/UIColor.h"
#include "Class/Interface/UIKind.h"
#include "Platform/Object.h"

class TUIPanel;
class TUIWindow;

enum class UIAlign { Left, Centre, Right };

class TUITextLine : public Platform::TObject {
 public:
  TUIPanel* Parent = nullptr;
  std::string Text;
  UIColor Color{0, 0, 0};  // black, as on a window's light body
  UIAlign Align = UIAlign::Left;
  int X = 0;  // screen position, recomputed by Update
  int Y = 0;
  int W = 0;  // the place the text is aligned in and cut to
  int H = 0;
  int LX = 0;  // offset from the panel's top-left corner
  int LY = 0;
  int Flags = 0;  // stored; nothing reads it

  // Makes the label and appends it to Window's panel.
  static Platform::Ref<TUITextLine> Create(const Platform::Ref<TUIWindow>& Window, int X, int Y,
                                           int W, int H, std::string_view Text,
                                           UIAlign Align = UIAlign::Left);
  // The column the text starts at, from the screen position of the last Update.
  int TextX() const;
  // Takes the screen position from the panel and draws the text, cut to the place.
  void Update();
};
