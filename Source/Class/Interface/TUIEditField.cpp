#include "Class/Interface/TUIEditField.h"

#include <algorithm>

#include "Class/Interface/TInterface.h"
#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIWindow.h"
#include "Class/Interface/UINotices.h"
#include "Class/Interface/UIShape.h"
#include "Class/Interface/WidgetPlacement.h"
#include "Class/TApp.h"
#include "Class/TMouse.h"
#include "Function/DrawSquare.h"
#include "Global/Constants.h"
#include "Platform/Draw.h"
#include "Platform/Input.h"
#include "Platform/Keys.h"
#include "Platform/List.h"
#include "Platform/Text.h"
#include "Platform/Utf8.h"

using namespace Platform;

Ref<TUIEditField> TUIEditField::Focused;
Ref<TImage> TUIEditField::FlatImg;

namespace {

constexpr int kCellHeight = 16;
constexpr int kDotWidth = 8;  // a password's character: a dot in an 8-pixel cell

// Presses of the key in this frame with the system's repeats: each one acts.
int Presses(int key) { return (KeyWentDown(key) ? 1 : 0) + KeyRepeats(key); }
bool Shift() { return KeyHeld(KEY_LSHIFT) || KeyHeld(KEY_RSHIFT); }
bool Ctrl() { return KeyHeld(KEY_LCTRL) || KeyHeld(KEY_RCTRL); }

void Fill(int x, int y, int w, int h) { DrawImageRect(TUIEditField::FlatImg, x, y, w, h, 0); }

// The next or previous field of the panel, round; the field itself when it is the only one.
TUIEditField* Neighbour(TUIEditField* field, bool backwards) {
  TUIEditField *first = nullptr, *last = nullptr, *before = nullptr, *after = nullptr;
  bool seen = false;
  for (const Ref<TObject>& child : *field->Parent->ChildList) {
    TUIEditField* other = As<TUIEditField>(child);
    if (!other) continue;
    if (!first) first = other;
    last = other;
    if (other == field) {
      seen = true;
    } else if (!seen) {
      before = other;
    } else if (!after) {
      after = other;
    }
  }
  if (backwards) return before ? before : last;
  return after ? after : first;
}

// The window going off the screen held the focused field: the keyboard goes with it, and
// any composition in the field ends.
void LetGoIn(const TUIWindow& window) {
  TUIEditField* field = TUIEditField::Focused.get();
  if (field && window.Panel && field->Parent == window.Panel.get()) TUIEditField::Focus(nullptr);
}

}  // namespace

void TUIEditField::InitState() {
  Focused = nullptr;
  FlatImg = nullptr;
  SetTextInput(false);
}

void TUIEditField::CreateGradient() { FlatImg = UIShape::Gradient(255, 255); }

Ref<TUIEditField> TUIEditField::Create(const Ref<TUIWindow>& Window, int X, int Y, int W, int H,
                                       int MaxLength, int Flags) {
  if (!FlatImg) CreateGradient();
  auto field = NewWidget<TUIEditField>(Window, X, Y, W, H, Flags);
  field->Edit = TTextEdit(static_cast<std::size_t>(std::max(MaxLength, 0)));
  ListAddLast(field->Parent->ChildList, field);
  return field;
}

bool TUIEditField::Password() const { return (Flags & UIEDITFIELD_PASSWORD) != 0; }

void TUIEditField::Focus(TUIEditField* field) {
  if (Focused.get() == field) return;
  if (Focused && Focused->Edit.Composing()) Focused->Edit.EndComposition();
  // Off, then on again for another field: the input method drops what it was composing for
  // the old one, and its composition ends here too rather than reach the new one.
  PostComposition({}, 0);
  SetTextInput(false);
  Focused = RefTo(field);
  if (!field) return;
  TInterface::WindowClosing = &LetGoIn;
  field->InputFrom = InputFrame() + 1;
  field->BlinkStart = TApp::CurrentTime;
  SetTextInput(true);
}

void TUIEditField::Update() {
  X = Parent->X + LX;
  Y = Parent->Y + LY;
  if (Focused.get() == this) TakeInput();
  Draw();
}

void TUIEditField::TakeInput() {
  // A press anywhere else takes the focus away, but after the text its frame brought: a slow
  // frame can hold the last characters typed here and the press that follows them. On the
  // field, its hit keeps the focus.
  if (TMouse::Hit(MOUSE_LEFT) && TMouse::FocusObject.get() != this) {
    if (InputFrame() >= InputFrom) {
      Edit.Compose(Composition(), static_cast<std::size_t>(CompositionCursor()));
      if (Edit.Insert(TypedText()))
        UINotices::Post(*this, UIEVENT_FIELDEDIT, static_cast<int>(Edit.Length()));
    }
    Focus(nullptr);
    return;
  }
  if (InputFrame() < InputFrom) return;
  const std::size_t caret = Edit.Caret(), anchor = Edit.Anchor();
  const std::string_view composition = Composition();
  const bool wasComposing = Edit.Composing();
  Edit.Compose(composition, static_cast<std::size_t>(CompositionCursor()));
  bool changed = Edit.Insert(TypedText());
  // Keys go to the input method while it composes, Escape and Enter among them.
  if (!Composing() && !wasComposing) changed |= TakeKeys();
  if (Focused.get() != this) return;  // Tab moved the focus on
  if (changed) UINotices::Post(*this, UIEVENT_FIELDEDIT, static_cast<int>(Edit.Length()));
  if (changed || caret != Edit.Caret() || anchor != Edit.Anchor() ||
      wasComposing != Edit.Composing())
    BlinkStart = TApp::CurrentTime;
  FollowCaret();
  // The candidate list sits beside the caret, below the field.
  const int caretX = TextLeft() + OffsetX(Edit.Caret());
  SetTextInputRect(caretX, Y, std::max(1, X + W - caretX), H);
}

bool TUIEditField::TakeKeys() {
  const bool shift = Shift(), ctrl = Ctrl();
  bool changed = false;
  for (int n = Presses(KEY_LEFT); n > 0; --n) ctrl ? Edit.WordLeft(shift) : Edit.Left(shift);
  for (int n = Presses(KEY_RIGHT); n > 0; --n) ctrl ? Edit.WordRight(shift) : Edit.Right(shift);
  if (Presses(KEY_HOME)) Edit.Home(shift);
  if (Presses(KEY_END)) Edit.End(shift);
  for (int n = Presses(KEY_BACKSPACE); n > 0; --n) changed |= Edit.Backspace();
  for (int n = Presses(KEY_DELETE); n > 0; --n) changed |= Edit.Delete();
  if (ctrl) {
    if (Presses(KEY_A)) Edit.SelectAll();
    // A password never leaves the field.
    if (Presses(KEY_C) && !Password() && Edit.HasSelection()) SetClipboardText(Edit.Selected());
    if (Presses(KEY_X) && !Password() && Edit.HasSelection()) {
      SetClipboardText(Edit.Selected());
      changed |= Edit.DeleteSelection();
    }
    for (int n = Presses(KEY_V); n > 0; --n) changed |= Edit.Insert(ClipboardText());
  }
  if (Presses(KEY_ENTER) || Presses(KEY_KP_ENTER)) UINotices::Post(*this, UIEVENT_FIELDENTER);
  if (Presses(KEY_TAB)) {
    TUIEditField* next = Neighbour(this, shift);
    if (next != this) {
      if (changed) UINotices::Post(*this, UIEVENT_FIELDEDIT, static_cast<int>(Edit.Length()));
      Focus(next);
    }
  }
  return changed;
}

int TUIEditField::ShownWidth(std::string_view text) const {
  if (Password()) return static_cast<int>(Utf8::Count(text)) * kDotWidth;
  return UnicodeTextWidth(text);
}

int TUIEditField::OffsetX(std::size_t byte) const {
  return ShownWidth(std::string_view(Edit.Text()).substr(0, byte));
}

std::size_t TUIEditField::ByteAt(int screenX) const {
  // The boundary nearest the point: past a character's middle is after it.
  const std::string& text = Edit.Text();
  int x = TextLeft();
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t code = Utf8::Next(text, pos);
    const int width = Password() ? kDotWidth : CharacterWidth(code);
    if (screenX < x + width / 2) return start;
    x += width;
  }
  return text.size();
}

void TUIEditField::FollowCaret() {
  const int inner = std::max(1, W - 2 * Padding);
  int caretX = OffsetX(Edit.Caret());
  if (Focused.get() == this && Edit.Composing()) caretX += ShownWidth(Edit.Composition());
  const int total = OffsetX(Edit.Text().size()) + ShownWidth(Edit.Composition());
  // The caret's column stays inside; no room is left empty right of the text.
  Scroll = std::min(Scroll, std::max(0, total + 1 - inner));
  if (caretX - Scroll > inner - 1) Scroll = caretX - inner + 1;
  if (caretX < Scroll) Scroll = caretX;
}

int TUIEditField::OnMouseHit() {
  TMouse::Lock();
  Parent->Parent->BringToFront();
  Focus(this);
  if (!Edit.Composing()) Edit.MoveTo(ByteAt(TMouse::LastPosition[0]), Shift());
  BlinkStart = TApp::CurrentTime;
  return 0;
}

void TUIEditField::OnMouseDown() {
  if (Edit.Composing()) return;
  Edit.MoveTo(ByteAt(TMouse::LastPosition[0]), true);
  FollowCaret();
}

void TUIEditField::Draw() const {
  const bool focused = Focused.get() == this;
  MarkTypingPlace(X, Y, W, H);
  SetColor(255, 255, 255);
  Fill(X, Y, W, H);
  if (focused)
    SetColor(60, 90, 160);
  else
    SetColor(128, 128, 128);
  DrawSquare(X, Y, W, H, 0);
  SetClip(X + 1, Y + 1, W - 2, H - 2);

  const std::string& text = Edit.Text();
  const int left = TextLeft(), top = TextTop();
  const std::size_t caret = Edit.Caret();
  // The composition sits at the caret and pushes the text after it right.
  const std::string_view composition = focused ? std::string_view(Edit.Composition()) : "";
  const int composed = ShownWidth(composition);
  // Where the character at `byte` starts: from the caret on, after the composition.
  auto xOf = [&](std::size_t byte) {
    return left + OffsetX(byte) + (byte >= caret ? composed : 0);
  };
  const std::size_t selStart = Edit.SelectionStart(), selEnd = Edit.SelectionEnd();
  if (Edit.HasSelection()) {
    SetColor(focused ? 51 : 170, focused ? 102 : 170, focused ? 204 : 170);
    const int selRight = left + OffsetX(selEnd) + (selEnd > caret ? composed : 0);
    Fill(xOf(selStart), top, selRight - xOf(selStart), kCellHeight);
  }
  // The text in three runs: before, in and after the selection. The caret is at one of
  // their ends, so no run is split by the composition.
  const std::size_t cuts[4] = {0, selStart, selEnd, text.size()};
  for (int run = 0; run < 3; ++run) {
    const std::size_t from = cuts[run], to = cuts[run + 1];
    if (from >= to) continue;
    if (run == 1)
      SetColor(255, 255, 255);
    else
      SetColor(0, 0, 0);
    if (!Password()) {
      DrawUnicodeText(std::string_view(text).substr(from, to - from), xOf(from), top);
    } else {
      for (std::size_t pos = from; pos < to; pos = Utf8::NextBoundary(text, pos))
        Fill(xOf(pos) + 2, top + 6, 4, 4);
    }
  }
  const int caretX = left + OffsetX(caret);
  if (!composition.empty()) {
    SetColor(0, 0, 0);
    if (!Password()) {
      DrawUnicodeText(composition, caretX, top);
    } else {  // what is being composed is a password too
      for (std::size_t pos = 0; pos < composition.size();
           pos = Utf8::NextBoundary(composition, pos))
        Fill(caretX + ShownWidth(composition.substr(0, pos)) + 2, top + 6, 4, 4);
    }
    DrawLine(caretX, top + kCellHeight - 1, caretX + composed - 1, top + kCellHeight - 1);
    const int cursorX = caretX + ShownWidth(composition.substr(0, Edit.CompositionCursor()));
    DrawLine(cursorX, top, cursorX, top + kCellHeight - 2);
  } else if (focused && ((TApp::CurrentTime - BlinkStart) / BlinkMs) % 2 == 0) {
    SetColor(0, 0, 0);
    DrawLine(caretX, top, caretX, top + kCellHeight - 1);
  }
  NoClip();
  SetColor(255, 255, 255);
}
