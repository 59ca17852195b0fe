// TUIEditField: a one-line field a player types into, in any language, in a window's panel.
//
// A click focuses it (a click anywhere else takes the focus away); Tab and Shift+Tab move the
// focus to the next and previous field of the same panel, in the panel's order, round. Text
// input is on exactly while a field has the focus. The focused field takes the text the
// input method commits and the editing keys (arrows, Ctrl+arrows by word, Home, End,
// Backspace, Delete, Shift to select, Ctrl+A, Ctrl+C/X/V), with the system's repeats; the
// mouse places the caret and a drag selects. While a field has the focus the keys it takes
// read as not pressed to the program (TKeyboard): the keys that type, Enter, Tab, Backspace,
// Delete, Home, End and the arrows, main and keypad; Escape, F-keys and modifiers stay the
// program's. Each frame the text changes posts UIEVENT_FIELDEDIT; Enter posts
// UIEVENT_FIELDENTER. The input method's composition is drawn at the caret, underlined, with
// its own cursor, and owns Escape and Enter meanwhile. Drawn live each frame, cut to its box.
#pragma once

#include <string>
#include <string_view>

#include "Class/Interface/UIKind.h"
#include "Class/TTextEdit.h"
#include "Platform/Image.h"
#include "Platform/Object.h"

class TUIPanel;
class TUIWindow;

class TUIEditField : public Platform::TObject {
 public:
  TUIPanel* Parent = nullptr;
  int X = 0;  // screen position, recomputed by Update
  int Y = 0;
  int W = 0;
  int H = 0;
  int LX = 0;  // offset from the panel's top-left corner
  int LY = 0;
  int Flags = 0;           // UIEDITFIELD_PASSWORD or not
  TTextEdit Edit;          // the text, caret, selection and composition
  int Scroll = 0;          // pixels of text hidden left of the inner edge, to keep the caret seen
  int BlinkStart = 0;      // the clock's time the caret last moved: it shows first, then blinks
  unsigned InputFrom = 0;  // the first input frame whose keys and text it takes

  static constexpr int Padding = 3;    // between the frame and the text
  static constexpr int BlinkMs = 530;  // the caret's half period
  // The field with the focus, or Null.
  static Platform::Ref<TUIEditField> Focused;
  // A flat white image, stretched under a colour for boxes and selections.
  static Platform::Ref<Platform::TImage> FlatImg;
  static constexpr bool GradientOnRequest = true;

  // Nothing focused (text input off), no image.
  static void InitState();
  static void CreateGradient();
  // Makes the field, empty, with room for maxLength code points, and appends it to the panel.
  static Platform::Ref<TUIEditField> Create(const Platform::Ref<TUIWindow>& Window, int X, int Y,
                                            int W, int H, int MaxLength, int Flags = 0);
  // Gives the focus to the field (nullptr: to none). A composition under way in the field
  // that loses it is dropped, and the input method told so; the new one takes keys and text
  // from the next frame.
  static void Focus(TUIEditField* field);
  // Whether a focused field takes this key (Keys.h) away from the program.
  static bool TakesKey(int key);

  const std::string& Text() const { return Edit.Text(); }
  void SetText(std::string_view text) { Edit.SetText(text); }
  bool Password() const;
  // Takes the screen position from the panel, then (focused) the frame's keys and text, then
  // draws.
  void Update();

  UIRect HitArea() const { return {X, Y, W, H}; }
  static constexpr unsigned Handles = UIKind::OnMouseHit | UIKind::OnMouseDown;
  int OnMouseHit();    // focus, caret at the pointer (Shift: select to it), hold the pointer
  void OnMouseDown();  // a drag selects

  // Where the text starts on the screen, and the x of the text's byte offset from there, as
  // drawn (a password's dots included).
  int TextLeft() const { return X + Padding - Scroll; }
  int TextTop() const { return Y + (H - 16) / 2; }
  int OffsetX(std::size_t byte) const;
  // The width text takes as this field shows it: a password's as dots.
  int ShownWidth(std::string_view text) const;

 private:
  void TakeInput();
  bool TakeKeys();
  void FollowCaret();
  void Draw() const;
  std::size_t ByteAt(int screenX) const;
};
