#include "Platform/KeyMap.h"

#include <SDL.h>

#include <array>
#include <utility>

#include "Platform/Keys.h"

namespace Platform {

namespace {

// The scancode of each key, by key code; runs of keys that the window system numbers in the
// same order are filled from their first scancode.
constexpr std::array<int, KEY_COUNT> kScancodes = [] {
  std::array<int, KEY_COUNT> scancodes{};
  const auto run = [&scancodes](int firstKey, int lastKey, int firstScancode) {
    for (int key = firstKey; key <= lastKey; ++key)
      scancodes[key] = firstScancode + (key - firstKey);
  };
  run(KEY_A, KEY_Z, SDL_SCANCODE_A);
  run(KEY_1, KEY_9, SDL_SCANCODE_1);  // the window system puts 0 after 9, as the keyboard does
  scancodes[KEY_0] = SDL_SCANCODE_0;
  run(KEY_F1, KEY_F12, SDL_SCANCODE_F1);
  run(KEY_F13, KEY_F24, SDL_SCANCODE_F13);
  run(KEY_KP_1, KEY_KP_9, SDL_SCANCODE_KP_1);
  const std::pair<int, int> single[] = {
      {KEY_KP_0, SDL_SCANCODE_KP_0},
      {KEY_KP_PERIOD, SDL_SCANCODE_KP_PERIOD},
      {KEY_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE},
      {KEY_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY},
      {KEY_KP_MINUS, SDL_SCANCODE_KP_MINUS},
      {KEY_KP_PLUS, SDL_SCANCODE_KP_PLUS},
      {KEY_KP_ENTER, SDL_SCANCODE_KP_ENTER},
      {KEY_KP_EQUALS, SDL_SCANCODE_KP_EQUALS},
      {KEY_NUMLOCK, SDL_SCANCODE_NUMLOCKCLEAR},
      {KEY_ESCAPE, SDL_SCANCODE_ESCAPE},
      {KEY_ENTER, SDL_SCANCODE_RETURN},
      {KEY_TAB, SDL_SCANCODE_TAB},
      {KEY_BACKSPACE, SDL_SCANCODE_BACKSPACE},
      {KEY_SPACE, SDL_SCANCODE_SPACE},
      {KEY_INSERT, SDL_SCANCODE_INSERT},
      {KEY_DELETE, SDL_SCANCODE_DELETE},
      {KEY_HOME, SDL_SCANCODE_HOME},
      {KEY_END, SDL_SCANCODE_END},
      {KEY_PAGEUP, SDL_SCANCODE_PAGEUP},
      {KEY_PAGEDOWN, SDL_SCANCODE_PAGEDOWN},
      {KEY_LEFT, SDL_SCANCODE_LEFT},
      {KEY_RIGHT, SDL_SCANCODE_RIGHT},
      {KEY_UP, SDL_SCANCODE_UP},
      {KEY_DOWN, SDL_SCANCODE_DOWN},
      {KEY_MINUS, SDL_SCANCODE_MINUS},
      {KEY_EQUALS, SDL_SCANCODE_EQUALS},
      {KEY_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET},
      {KEY_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET},
      {KEY_BACKSLASH, SDL_SCANCODE_BACKSLASH},
      {KEY_NONUSHASH, SDL_SCANCODE_NONUSHASH},
      {KEY_SEMICOLON, SDL_SCANCODE_SEMICOLON},
      {KEY_APOSTROPHE, SDL_SCANCODE_APOSTROPHE},
      {KEY_GRAVE, SDL_SCANCODE_GRAVE},
      {KEY_COMMA, SDL_SCANCODE_COMMA},
      {KEY_PERIOD, SDL_SCANCODE_PERIOD},
      {KEY_SLASH, SDL_SCANCODE_SLASH},
      {KEY_NONUSBACKSLASH, SDL_SCANCODE_NONUSBACKSLASH},
      {KEY_CAPSLOCK, SDL_SCANCODE_CAPSLOCK},
      {KEY_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK},
      {KEY_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN},
      {KEY_PAUSE, SDL_SCANCODE_PAUSE},
      {KEY_MENU, SDL_SCANCODE_APPLICATION},
      {KEY_LSHIFT, SDL_SCANCODE_LSHIFT},
      {KEY_RSHIFT, SDL_SCANCODE_RSHIFT},
      {KEY_LCTRL, SDL_SCANCODE_LCTRL},
      {KEY_RCTRL, SDL_SCANCODE_RCTRL},
      {KEY_LALT, SDL_SCANCODE_LALT},
      {KEY_RALT, SDL_SCANCODE_RALT},
      {KEY_LSYSTEM, SDL_SCANCODE_LGUI},
      {KEY_RSYSTEM, SDL_SCANCODE_RGUI},
  };
  for (const auto& [key, scancode] : single) scancodes[key] = scancode;
  return scancodes;
}();

constexpr std::array<int, SDL_NUM_SCANCODES> kKeys = [] {
  std::array<int, SDL_NUM_SCANCODES> keys{};
  for (int key = KEY_NONE + 1; key < KEY_COUNT; ++key) keys[kScancodes[key]] = key;
  return keys;
}();

// Every key has a scancode of its own: a key left out of the table above, or two keys on one
// scancode, would stop the build here.
constexpr bool EveryKeyMapsBack() {
  for (int key = KEY_NONE + 1; key < KEY_COUNT; ++key)
    if (kScancodes[key] == SDL_SCANCODE_UNKNOWN || kKeys[kScancodes[key]] != key) return false;
  return true;
}
static_assert(EveryKeyMapsBack());

}  // namespace

int KeyOfScancode(int scancode) {
  return scancode > 0 && scancode < SDL_NUM_SCANCODES ? kKeys[scancode] : KEY_NONE;
}

int ScancodeOfKey(int key) { return key > KEY_NONE && key < KEY_COUNT ? kScancodes[key] : 0; }

int LayoutCharacter(int key) {
  const int scancode = ScancodeOfKey(key);
  if (scancode == 0) return 0;
  // Keys that type nothing have codes with SDLK_SCANCODE_MASK set, far above any code point.
  const SDL_Keycode code = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
  if (code < 0x20 || code == 0x7F || code > 0x10FFFF) return 0;
  return static_cast<int>(code);
}

}  // namespace Platform
