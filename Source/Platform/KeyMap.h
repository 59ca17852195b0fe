// KeyMap: the window system's scancodes and the shell's key codes (Keys.h), both ways
// (internal to the platform: the event pump and made-up window events use it).
//
// Scancodes are plain ints here so that no window-system type leaves the .cpp. A scancode the
// shell has no code for maps to KEY_NONE, and KEY_NONE (or a code out of range) to scancode 0.
#pragma once

namespace Platform {

// The shell's key at the window system's scancode, or KEY_NONE.
int KeyOfScancode(int scancode);
// The window system's scancode of the key, or 0.
int ScancodeOfKey(int key);
// What the key types in the window system's current layout, unshifted: a printable code
// point (lower-case for letters), or 0 (control and non-character keys, keypad keys).
int LayoutCharacter(int key);

}  // namespace Platform
