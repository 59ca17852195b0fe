// Polled input: a snapshot of pointer, wheel, buttons, keys and close requests.
//
// The snapshot is fed through the Post functions below, by one event source: in the
// program the window's event pump turns window-system events into Post calls, in tests a
// script calls them directly. The first query of each frame (after NewInputFrame, or after
// the source is set) runs the event source once; every later query of that frame reads the
// same snapshot, so two reads of the pointer in one frame always agree and a motion that
// arrives mid-frame is counted in the next frame, never lost. A button change is never lost
// either: a press is seen in at least two frames (the interface's press and hit frames) and a
// release in at least one, so a change that comes sooner (a quick click, its press and
// release between two frames) is held back and seen in a later frame, in the order posted.
// Keys (by place, Keys.h) are simpler: each frame shows what was posted since the previous
// one, held back never; a key pressed and let go within one frame is held in that frame.
// Text comes apart from keys, as the input method gives it: the text it committed since the
// previous frame (all of it, in order), and the composition it is building (shown by the
// field being typed into, not yet text). Text input is on only while a program asks for it
// (a field has the focus); the window system's side of it (on/off, where the candidate list
// goes, the clipboard) is reached through the text system the window sets.
// Nothing here knows the window system.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Platform {

// Presses of key since the previous call for it; resets to 0. Key codes 0 to 255 are
// counted (the character codes, 27 for Escape); other keys read 0.
int KeyHit(int key);
// Non-zero when closing the application was requested since the previous call; clears it.
int AppTerminate();
// Whether a close request is pending, without taking it in or clearing it.
bool CloseRequestPending();
// Pointer position in window pixels; outside the window while a button is held.
int MouseX();
int MouseY();
// Accumulated wheel notches, positive away from the user.
int MouseZ();
// 1 while the button (1 left, 2 right, 3 middle) is held, else 0; a press released too soon
// reads 1 for two frames all the same, and several such clicks play out one after another.
int MouseDown(int button);

// The keyboard in this frame, by key code (Keys.h); unknown codes read false and 0.
// Held: down at the end of the frame's input, or pressed within it (a tap shorter than a
// frame is held for that frame, and went down and up in it).
bool KeyHeld(int key);
// Pressed in this frame (also when let go again in it).
bool KeyWentDown(int key);
// Let go in this frame, by the player or because the focus went elsewhere.
bool KeyWentUp(int key);
// The system's repeat events for the held key in this frame (its auto-repeat).
int KeyRepeats(int key);
// What the key types in the player's layout (see SetKeyLayout), or 0.
int KeyCharacter(int key);

// All text committed since the previous frame, in the order posted; well-formed UTF-8.
std::string_view TypedText();
// The composition under way as of this frame's events ("" when none), and its cursor as a
// byte offset into it.
std::string_view Composition();
int CompositionCursor();
// Whether a composition was under way at any time in this frame's input: its Escape and
// Enter went to the input method, not to the program.
bool Composing();

// Text input: on while a program's field has the focus (off when graphics open). The
// rectangle is where the text is typed, in picture pixels, so that the system's candidate
// list can sit beside it; asking for what is already set asks the window system nothing.
void SetTextInput(bool on);
bool TextInputOn();
// True in the frame text input came on for each key held then: the typing takes such a key
// from the program, which should see it let go (a game walking on W stops when a name field
// takes the keyboard), as when the window loses the focus.
bool KeyLetGoToTyping(int key);
void SetTextInputRect(int x, int y, int w, int h);
struct TextRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const TextRect&) const = default;
};
TextRect TextInputRect();
// Where a touch or a click starts typing: a field the program draws in this frame, in picture
// pixels (up to kTypingPlaces a frame; more are not kept). A phone shows its keyboard only
// for a text element focused within the player's own touch, before the program has seen it:
// the browser's page focuses its element there when the touch lands on one of these.
constexpr int kTypingPlaces = 16;
void MarkTypingPlace(int x, int y, int w, int h);
// The places marked in the frame presented last.
std::span<const TextRect> TypingPlaces();
// The system's clipboard as text (ill-formed bytes as U+FFFD), and setting it. Without a
// window it is one of the process's own.
std::string ClipboardText();
void SetClipboardText(std::string_view text);
// What the window system does for text; the window sets its own (nullptr: none, as in tests).
struct TextSystem {
  void (*textInput)(bool on);
  void (*textInputRect)(const TextRect& rect);  // picture pixels
  std::string (*clipboard)();
  void (*setClipboard)(const std::string& text);
};
void SetTextSystem(const TextSystem* system);

// The number of the frame whose snapshot queries read: one more each frame that takes in
// events. Tells "in the same frame" apart without a clock.
unsigned InputFrame();

// Feeding the snapshot.
void PostPointer(int x, int y);
void PostButton(int button, bool down);
void PostWheel(int notches);
// A press of the key with this character code, counted by KeyHit (codes 0 to 255).
void PostKeyDown(int key);
// The key (Keys.h) went down or up; the same state posted again changes nothing.
void PostKey(int key, bool down);
// The system repeated the held key; a repeat of a key not held is ignored.
void PostKeyRepeat(int key);
void PostCloseRequest();
// Text the input method committed (bytes as they came; ill-formed ones become U+FFFD).
void PostText(std::string_view utf8);
// The composition now: its text and its cursor in code points; "" ends it.
void PostComposition(std::string_view utf8, int cursor);
// The application gained or lost the input focus: held buttons are released (clicks already
// released are still played out), held keys go up (in the next frame, as releases) and the
// wheel count goes back to 0.
void PostFocusChange();
// What a key types in the layout: a printable code point, or 0. The program's window sets
// the window system's; tests set one of their own; with none, every key types 0.
using KeyLayout = int (*)(int key);
void SetKeyLayout(KeyLayout layout);
// Clears the whole snapshot (tests start from it), typed text and composition too; the
// layout, the source, the text system and whether text input is on stay.
void ResetInput();

// The function that takes in pending events, run by the first query of each frame; nullptr
// for none.
using EventSource = void (*)();
void SetEventSource(EventSource source);
// A new frame begins (the program calls it when it presents one): the next query runs the
// event source again.
void NewInputFrame();

}  // namespace Platform
