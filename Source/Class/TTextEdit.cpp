/*
 * Edits one line of UTF-8 held in a string, with the caret and anchor as byte offsets and a
 * separate count of code points. Text coming in passes through AppendKept, which drops control
 * characters and stops at the room left. Backspace and Delete turn the neighbouring code point
 * into a selection and let DeleteSelection remove it, while most moves work out an offset and hand
 * it to Place. A change to the text must bring length_, caret_ and anchor_ along, because the room
 * calculation and the boundary steps rely on them.
 */
#include "Class/TTextEdit.h"

#include <algorithm>

#include "Platform/Utf8.h"

namespace Utf8 = Platform::Utf8;

namespace {

// Room made at once, in bytes: a longer maximum grows the text when it gets there.
constexpr std::size_t kReserveLimit = 4096;

// A line holds no control characters: a paste's line breaks and tabs, a stray escape.
bool Kept(char32_t code) { return code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0); }

bool Separator(char32_t code) {
  if (code == 0x3000 || code == 0xA0) return true;  // the ideographic and no-break spaces
  if (code >= 0x80) return false;
  const bool alnum = (code >= '0' && code <= '9') || (code >= 'a' && code <= 'z') ||
                     (code >= 'A' && code <= 'Z') || code == '_';
  return !alnum;
}

// Appends up to `room` kept code points of `in` to `out`; the number appended.
std::size_t AppendKept(std::string& out, std::string_view in, std::size_t room) {
  // Dropped characters use up no room: with room for 2, the input a, tab, b, c gives ab.
  std::size_t added = 0;
  for (std::size_t pos = 0; pos < in.size() && added < room;) {
    const char32_t code = Utf8::Next(in, pos);
    if (!Kept(code)) continue;
    Utf8::Append(out, code);
    ++added;
  }
  return added;
}

// Next moves the offset it is given; pos is a copy here, so the caller's stays put.
char32_t CodeAt(std::string_view text, std::size_t pos) { return Utf8::Next(text, pos); }

}  // namespace

TTextEdit::TTextEdit(std::size_t maxLength) : maxLength_(maxLength) {
  // Four bytes is the longest UTF-8 code point: 256 code points reserve 1024 bytes, while 2000
  // stop at the limit.
  const std::size_t bytes = std::min(maxLength * 4, kReserveLimit);
  text_.reserve(bytes);
  incoming_.reserve(bytes);
  composition_.reserve(256);
}

std::string_view TTextEdit::Selected() const {
  return std::string_view(text_).substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void TTextEdit::SetText(std::string_view text) {
  text_.clear();
  length_ = AppendKept(text_, text, maxLength_);
  caret_ = anchor_ = text_.size();
}

void TTextEdit::SetMaxLength(std::size_t maxLength) {
  maxLength_ = maxLength;
  if (length_ <= maxLength) return;
  std::size_t pos = 0;
  // Code points differ in bytes, so the cut is found by stepping; length_ is above maxLength here,
  // so the text cannot run out first.
  for (std::size_t n = 0; n < maxLength; ++n) pos = Utf8::NextBoundary(text_, pos);
  text_.resize(pos);
  length_ = maxLength;
  caret_ = std::min(caret_, pos);
  anchor_ = std::min(anchor_, pos);
}

bool TTextEdit::Insert(std::string_view utf8) {
  const std::size_t start = SelectionStart(), end = SelectionEnd();
  const std::size_t selected = Utf8::Count(std::string_view(text_).substr(start, end - start));
  // The selection's own code points count as free: with a maximum of 5 and "ell" selected in
  // "hello", room is 3, and inserting "ipped" gives "hippo".
  const std::size_t room = maxLength_ - (length_ - selected);
  // Filled before text_ changes, so utf8 may be a view into text_, such as Selected().
  incoming_.clear();
  const std::size_t added = AppendKept(incoming_, utf8, room);
  if (added == 0) return false;  // nothing that fits: the selection stays too
  text_.replace(start, end - start, incoming_);
  length_ = length_ - selected + added;
  caret_ = anchor_ = start + incoming_.size();
  return true;
}

bool TTextEdit::DeleteSelection() {
  if (!HasSelection()) return false;
  const std::size_t start = SelectionStart(), end = SelectionEnd();
  length_ -= Utf8::Count(std::string_view(text_).substr(start, end - start));
  text_.erase(start, end - start);
  caret_ = anchor_ = start;
  return true;
}

bool TTextEdit::Backspace() {
  if (HasSelection()) return DeleteSelection();
  if (caret_ == 0) return false;
  anchor_ = Utf8::PreviousBoundary(text_, caret_);
  return DeleteSelection();
}

bool TTextEdit::Delete() {
  if (HasSelection()) return DeleteSelection();
  if (caret_ == text_.size()) return false;
  anchor_ = Utf8::NextBoundary(text_, caret_);
  return DeleteSelection();
}

void TTextEdit::Place(std::size_t pos, bool extend) {
  caret_ = pos;
  if (!extend) anchor_ = pos;
}

void TTextEdit::Left(bool extend) {
  if (HasSelection() && !extend) return Place(SelectionStart(), false);
  Place(Utf8::PreviousBoundary(text_, caret_), extend);
}

void TTextEdit::Right(bool extend) {
  if (HasSelection() && !extend) return Place(SelectionEnd(), false);
  Place(Utf8::NextBoundary(text_, caret_), extend);
}

void TTextEdit::WordLeft(bool extend) {
  std::size_t pos = caret_;
  // From the end of "one, two" the caret goes to 5; the next call skips the space and comma back
  // to 3, then stops at 0.
  while (pos > 0 && Separator(CodeAt(text_, Utf8::PreviousBoundary(text_, pos))))
    pos = Utf8::PreviousBoundary(text_, pos);
  while (pos > 0 && !Separator(CodeAt(text_, Utf8::PreviousBoundary(text_, pos))))
    pos = Utf8::PreviousBoundary(text_, pos);
  Place(pos, extend);
}

void TTextEdit::WordRight(bool extend) {
  std::size_t pos = caret_;
  while (pos < text_.size() && Separator(CodeAt(text_, pos))) pos = Utf8::NextBoundary(text_, pos);
  while (pos < text_.size() && !Separator(CodeAt(text_, pos))) pos = Utf8::NextBoundary(text_, pos);
  Place(pos, extend);
}

void TTextEdit::Home(bool extend) { Place(0, extend); }
void TTextEdit::End(bool extend) { Place(text_.size(), extend); }

std::size_t TTextEdit::Boundary(std::size_t pos) const {
  if (pos >= text_.size()) return text_.size();
  // Back over continuation bytes: the text is well-formed, so a lead byte comes first.
  while (pos > 0 && (static_cast<unsigned char>(text_[pos]) & 0xC0) == 0x80) --pos;
  return pos;
}

void TTextEdit::MoveTo(std::size_t pos, bool extend) { Place(Boundary(pos), extend); }

void TTextEdit::SelectAll() {
  anchor_ = 0;
  caret_ = text_.size();
}

void TTextEdit::Compose(std::string_view utf8, std::size_t cursor) {
  composition_.clear();
  AppendKept(composition_, utf8, static_cast<std::size_t>(-1));
  // A cursor at the very end reads the string's terminating zero, which is no continuation byte,
  // so it stays there.
  std::size_t pos = std::min(cursor, composition_.size());
  while (pos > 0 && (static_cast<unsigned char>(composition_[pos]) & 0xC0) == 0x80) --pos;
  compositionCursor_ = pos;
}
