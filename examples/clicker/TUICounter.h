// TUICounter: a caption and a number, in black, on a window's panel: "Score: 12". A widget kind
// of this program's own (the shell's label has no text).
//
// It has no look to render: Update draws the text live each frame, at its place in the
// window's stacking, so a window in front covers it. The program sets Value; the text is
// built again only when Value changed, into a buffer of the counter's own, so a frame
// allocates nothing. It is never hit: the pointer falls through to its panel.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Platform/Object.h"

class TUIPanel;
class TUIWindow;

class TUICounter : public Platform::TObject {
 public:
  TUIPanel* Parent = nullptr;
  int X = 0;  // screen position, recomputed by Update
  int Y = 0;
  int W = 0;  // the longest text: the caption and 11 characters ("-2147483648")
  int H = 0;
  int LX = 0;  // offset from the panel's top-left corner
  int LY = 0;
  int Flags = 0;  // stored; nothing reads it
  std::string Caption;
  int Value = 0;

  // Makes the counter at 0 and appends it to Window's panel.
  static Platform::Ref<TUICounter> Create(const Platform::Ref<TUIWindow>& Window, int X, int Y,
                                          std::string_view Caption);
  // Takes the screen position from the panel and draws the caption and Value.
  void Update();
  // What Update draws: the caption and Value in decimal.
  std::string_view Text();

 private:
  std::array<char, 64> text_{};
  std::size_t length_ = 0;
  int shown_ = 0;
  bool built_ = false;
};
