// UIColor: a colour a program chooses for a widget, red, green and blue 0..255, as SetColor
// takes them (values outside are clamped when drawing).
#pragma once

struct UIColor {
  int R = 0, G = 0, B = 0;
  bool operator==(const UIColor&) const = default;
};
