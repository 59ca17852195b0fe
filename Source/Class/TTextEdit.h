// TTextEdit: one line of text being edited, and the edits a player makes to it; no drawing.
//
// Text is well-formed UTF-8 of at most MaxLength code points, with no control characters
// (they are dropped from whatever comes in). The caret and the selection's anchor are byte
// offsets on code-point boundaries; the selection runs between them. Insertions and pastes
// replace the selection and are cut to the room left, whole code points. The composition
// of an input method is kept apart: shown at the caret, never part of the text until the
// input method commits it (then it comes as an insertion). No shaping, no right-to-left.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class TTextEdit {
 public:
  // An empty text of at most maxLength code points; room for it is made now (up to a limit),
  // so edits within it allocate nothing.
  explicit TTextEdit(std::size_t maxLength = 256);

  const std::string& Text() const { return text_; }
  std::size_t Length() const { return length_; }  // code points
  std::size_t MaxLength() const { return maxLength_; }
  std::size_t Caret() const { return caret_; }
  std::size_t Anchor() const { return anchor_; }
  bool HasSelection() const { return caret_ != anchor_; }
  std::size_t SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
  std::size_t SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
  std::string_view Selected() const;

  // The text replaced (sanitized, cut to the maximum), caret at its end, nothing selected.
  void SetText(std::string_view text);
  // A new maximum; longer text is cut to it.
  void SetMaxLength(std::size_t maxLength);

  // Edits; each returns whether the text changed.
  bool Insert(std::string_view utf8);  // replaces the selection; cut to the room left
  bool Backspace();                    // the selection, else the code point before the caret
  bool Delete();                       // the selection, else the code point after it
  bool DeleteSelection();

  // Moves. With extend (Shift) the anchor stays and the selection grows or shrinks; without
  // it the selection goes, and Left or Right over a selection lands on its near end.
  void Left(bool extend);
  void Right(bool extend);
  // To the start of the word before the caret, or the end of the word after it; a word is a
  // run of anything but spaces and ASCII punctuation.
  void WordLeft(bool extend);
  void WordRight(bool extend);
  void Home(bool extend);
  void End(bool extend);
  // To the boundary at or before byte `pos` (clamped to the text).
  void MoveTo(std::size_t pos, bool extend);
  void SelectAll();

  // The input method's composition, sanitized and without control characters; its cursor
  // a byte offset into it (clamped to a boundary). "" ends it.
  void Compose(std::string_view utf8, std::size_t cursor);
  void EndComposition() { Compose({}, 0); }
  const std::string& Composition() const { return composition_; }
  std::size_t CompositionCursor() const { return compositionCursor_; }
  bool Composing() const { return !composition_.empty(); }

 private:
  void Place(std::size_t pos, bool extend);
  std::size_t Boundary(std::size_t pos) const;  // at or before pos

  std::string text_;
  std::string incoming_;  // an insertion as it will go in
  std::string composition_;
  std::size_t length_ = 0;
  std::size_t maxLength_;
  std::size_t caret_ = 0, anchor_ = 0;
  std::size_t compositionCursor_ = 0;
};
