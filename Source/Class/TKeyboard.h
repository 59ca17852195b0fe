// TKeyboard: the keyboard as a program's step reads it, one snapshot per frame.
//
// Keys are named by their place (Platform::KEY_..., Platform/Keys.h): KEY_W is the same key on
// every layout; Character tells what a key types in the player's layout. Each frame shows the
// changes since the previous one, none lost: a key pressed and let go within one frame is Hit,
// Released and Held in that frame. A key still held when the window loses the focus is
// Released in the next frame. While a typing field has the focus, the keys it takes read 0
// (TUIEditField::TakesKey). Owns no state: the platform keeps the snapshot.
#pragma once

#include "Platform/Keys.h"

class TKeyboard {
 public:
  // 1 while the key is held in this frame (pressed in it, or down since earlier), else 0.
  static int Held(int Key);
  // 1 when the key went down in this frame, else 0.
  static int Hit(int Key);
  // 1 when the key went up in this frame, else 0.
  static int Released(int Key);
  // How many times the system repeated the held key in this frame (its auto-repeat).
  static int Repeats(int Key);
  // What the key types in the player's layout, unshifted: a code point (lower-case letters),
  // or 0 for keys that type no character (arrows, F-keys, Enter, keypad keys).
  static int Character(int Key);
};
