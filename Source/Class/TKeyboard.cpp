#include "Class/TKeyboard.h"

#include "Platform/Input.h"

using namespace Platform;

// The keys a focused field takes are its own: a game moving on WASD stays put while a player
// types a name. Text input is on exactly while a typing field has the focus, so the keyboard
// asks the input, not the field: a program without fields carries none of their code.
int TKeyboard::TakenByField(int Key) {
  if (!TextInputOn()) return 0;
  if ((Key >= KEY_A && Key <= KEY_9) || (Key >= KEY_KP_0 && Key <= KEY_KP_EQUALS)) return 1;
  if (Key >= KEY_MINUS && Key <= KEY_NONUSBACKSLASH) return 1;
  switch (Key) {
    case KEY_ENTER:
    case KEY_TAB:
    case KEY_BACKSPACE:
    case KEY_SPACE:
    case KEY_DELETE:
    case KEY_HOME:
    case KEY_END:
    case KEY_LEFT:
    case KEY_RIGHT:
    case KEY_UP:
    case KEY_DOWN:
      return 1;
    default:
      return 0;
  }
}

int TKeyboard::Held(int Key) { return !TakenByField(Key) && KeyHeld(Key); }
int TKeyboard::Hit(int Key) { return !TakenByField(Key) && KeyWentDown(Key); }
// A key held when a field took the keyboard is let go for the program then: what it saw go
// down, it sees go up.
int TKeyboard::Released(int Key) {
  return TakenByField(Key) ? KeyLetGoToTyping(Key) : KeyWentUp(Key);
}
int TKeyboard::Repeats(int Key) { return TakenByField(Key) ? 0 : KeyRepeats(Key); }
int TKeyboard::Character(int Key) { return KeyCharacter(Key); }
