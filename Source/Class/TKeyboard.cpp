#include "Class/TKeyboard.h"

#include "Class/Interface/TUIEditField.h"
#include "Platform/Input.h"

// The keys a focused field takes are its own: a game moving on WASD stays put while a player
// types a name.
int TKeyboard::Held(int Key) { return !TUIEditField::TakesKey(Key) && Platform::KeyHeld(Key); }
int TKeyboard::Hit(int Key) { return !TUIEditField::TakesKey(Key) && Platform::KeyWentDown(Key); }
int TKeyboard::Released(int Key) {
  return !TUIEditField::TakesKey(Key) && Platform::KeyWentUp(Key);
}
int TKeyboard::Repeats(int Key) {
  return TUIEditField::TakesKey(Key) ? 0 : Platform::KeyRepeats(Key);
}
int TKeyboard::Character(int Key) { return Platform::KeyCharacter(Key); }
