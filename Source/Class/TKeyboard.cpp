#include "Class/TKeyboard.h"

#include "Platform/Input.h"

int TKeyboard::Held(int Key) { return Platform::KeyHeld(Key) ? 1 : 0; }
int TKeyboard::Hit(int Key) { return Platform::KeyWentDown(Key) ? 1 : 0; }
int TKeyboard::Released(int Key) { return Platform::KeyWentUp(Key) ? 1 : 0; }
int TKeyboard::Repeats(int Key) { return Platform::KeyRepeats(Key); }
int TKeyboard::Character(int Key) { return Platform::KeyCharacter(Key); }
