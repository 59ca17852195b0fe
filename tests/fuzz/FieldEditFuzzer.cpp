// Fuzzes the typing field's editing model with any sequence of keys, text, pastes and
// compositions, against a plain model written here from the rules: the text as a string of
// code points with the caret and the anchor as indices into it, control characters dropped,
// insertions replacing the selection and cut to the room left, words as runs of anything but
// spaces and ASCII punctuation. After every step both must agree, byte for byte, and the
// text must be well-formed UTF-8 within the maximum length.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "Class/TTextEdit.h"
#include "Platform/Utf8.h"

namespace {

namespace Utf8 = Platform::Utf8;

// Next moves pos past what it read, so the loop has no step of its own and ends when pos reaches
// the end of the bytes.
std::u32string Decode(std::string_view bytes) {
  std::u32string codes;
  for (std::size_t pos = 0; pos < bytes.size();) codes += Utf8::Next(bytes, pos);
  return codes;
}

bool Control(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }

// The two wide spaces are tested first because the next line makes everything else from 0x80 up
// part of a word. That line also keeps isalnum within the range it is defined for. So "é_x" is one
// word, while ", " is all separators.
bool Separator(char32_t c) {
  if (c == 0x3000 || c == 0xA0) return true;
  if (c >= 0x80) return false;
  return !(std::isalnum(static_cast<int>(c)) || c == '_');
}

std::size_t Utf8Size(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// Indices count code points, not bytes. Between steps text.size() <= max and both caret and anchor
// are <= text.size(). Insert's subtraction and ByteOf's indexing depend on this.
struct Model {
  std::u32string text, composition;
  std::size_t caret = 0, anchor = 0, max = 0;

  std::size_t Start() const { return std::min(caret, anchor); }
  std::size_t End() const { return std::max(caret, anchor); }
  static std::u32string Kept(std::string_view bytes) {
    std::u32string kept;
    for (char32_t c : Decode(bytes))
      if (!Control(c)) kept += c;
    return kept;
  }
  // The room counts the selection as already gone: with max 5, four code points and two of them
  // selected, 5 - (4 - 2) leaves 3. If nothing is left to insert, as with "\t\n", it returns false
  // and the selection stays, so such input is not a deletion.
  bool Insert(std::string_view bytes) {
    std::u32string in = Kept(bytes);
    in.resize(std::min(in.size(), max - (text.size() - (End() - Start()))));
    if (in.empty()) return false;
    text.replace(Start(), End() - Start(), in);
    caret = anchor = Start() + in.size();
    return true;
  }
  bool Erase() {
    if (caret == anchor) return false;
    text.erase(Start(), End() - Start());
    caret = anchor = Start();
    return true;
  }
  void Place(std::size_t at, bool extend) {
    caret = at;
    if (!extend) anchor = at;
  }
  // Gives the code point that holds the byte, so an offset inside a sequence rounds down to its
  // start. In "é_x", byte 1 gives index 0 and byte 2 gives index 1. An offset at or past the end
  // gives text.size().
  std::size_t IndexOfByte(std::size_t byte) const {
    std::size_t index = 0;
    for (std::size_t bytes = 0; index < text.size(); ++index) {
      bytes += Utf8Size(text[index]);
      if (bytes > byte) break;
    }
    return index;
  }
  std::size_t ByteOf(std::size_t index) const {
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < index; ++i) bytes += Utf8Size(text[i]);
    return bytes;
  }
};

[[noreturn]] void Fail(const char* what, int step) {
  std::fprintf(stderr, "field edit: %s after step %d\n", what, step);
  std::abort();
}

// Ready-made pieces reach cases that random bytes seldom form: sequences of several bytes, an
// incomplete one ("\xC3"), and text that is dropped whole ("\t\n").
const char* const kPieces[] = {"a",    "Z9",   " ",   ", ",          "日本", "\xF0\x9F\x98\x80",
                               "\xC3", "\t\n", "é_x", "\xE3\x80\x80"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::size_t at = 0;
  // Once the input runs out this gives 0, so the last operation can still complete with its
  // arguments missing.
  auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
  auto bytes = [&]() {
    const std::size_t n = std::min<std::size_t>(next() % 24, size - std::min(at, size));
    std::string_view piece(reinterpret_cast<const char*>(data) + at, n);
    at += n;
    return piece;
  };
  Model model;
  // The limit is 0 to 39 code points, small enough for insertions to hit it often. At 0 the field
  // can hold nothing.
  model.max = next() % 40;
  TTextEdit edit(model.max);
  for (int step = 0; at < size; ++step) {
    const std::uint8_t op = next();
    // The top bit is also part of the operation number: 0x84 is 132, and 132 % 18 = 6, a WordLeft
    // that extends the selection.
    const bool extend = (op & 0x80) != 0;
    // Operations that report no change leave both false, so the comparison after the switch passes
    // for them.
    bool changed = false, expected = false;
    switch (op % 18) {
      case 0: {
        const std::string_view in = bytes();
        changed = edit.Insert(in);
        expected = model.Insert(in);
        break;
      }
      case 1: {
        const char* piece = kPieces[next() % std::size(kPieces)];
        changed = edit.Insert(piece);
        expected = model.Insert(piece);
        break;
      }
      case 2:
        changed = edit.Backspace();
        // With no selection, the code point before the caret is selected first, so Erase serves
        // both cases. At the start nothing gets selected and Erase returns false.
        if (model.caret == model.anchor && model.caret > 0) model.anchor = model.caret - 1;
        expected = model.Erase();
        break;
      case 3:
        changed = edit.Delete();
        if (model.caret == model.anchor && model.caret < model.text.size())
          model.anchor = model.caret + 1;
        expected = model.Erase();
        break;
      case 4:
        edit.Left(extend);
        // Without extend, a selection collapses to its near edge and the caret takes no further
        // step.
        if (model.caret != model.anchor && !extend)
          model.Place(model.Start(), false);
        else
          model.Place(model.caret > 0 ? model.caret - 1 : 0, extend);
        break;
      case 5:
        edit.Right(extend);
        if (model.caret != model.anchor && !extend)
          model.Place(model.End(), false);
        else
          model.Place(std::min(model.caret + 1, model.text.size()), extend);
        break;
      case 6: {
        edit.WordLeft(extend);
        // The search starts at the caret even when there is a selection. In "ab, cd" with the
        // caret at 4, it skips the space and comma back to 2, then the word back to 0.
        std::size_t i = model.caret;
        while (i > 0 && Separator(model.text[i - 1])) --i;
        while (i > 0 && !Separator(model.text[i - 1])) --i;
        model.Place(i, extend);
        break;
      }
      case 7: {
        edit.WordRight(extend);
        // Separators go first here too, so the caret stops at the end of a word: in "ab, cd" it
        // goes from 2 to 6.
        std::size_t i = model.caret;
        while (i < model.text.size() && Separator(model.text[i])) ++i;
        while (i < model.text.size() && !Separator(model.text[i])) ++i;
        model.Place(i, extend);
        break;
      }
      case 8:
        edit.Home(extend);
        model.Place(0, extend);
        break;
      case 9:
        edit.End(extend);
        model.Place(model.text.size(), extend);
        break;
      case 10:
        edit.SelectAll();
        model.anchor = 0;
        model.caret = model.text.size();
        break;
      case 11: {
        // Up to 255, while 39 code points take at most 156 bytes, so offsets past the end are
        // tried as well.
        const std::size_t byte = next();
        edit.MoveTo(byte, extend);
        model.Place(model.IndexOfByte(byte), extend);
        break;
      }
      case 12: {
        const std::string_view in = bytes();
        // The cursor is an arbitrary byte that the model does not track; below it is only required
        // to lie within the composition. The maximum length does not cut the composition.
        edit.Compose(in, next());
        model.composition = Model::Kept(in);
        break;
      }
      case 13:
        edit.EndComposition();
        model.composition.clear();
        break;
      case 14: {
        const std::size_t max = next() % 40;
        edit.SetMaxLength(max);
        model.max = max;
        // Cutting the text here keeps the room computed in Insert from wrapping below zero. The
        // two ends are clamped separately, so part of a selection can survive: caret 9 and anchor
        // 3 under a maximum of 5 become 5 and 3.
        if (model.text.size() > max) model.text.resize(max);
        model.caret = std::min(model.caret, model.text.size());
        model.anchor = std::min(model.anchor, model.text.size());
        break;
      }
      case 15: {
        const std::string_view in = bytes();
        edit.SetText(in);
        model.text.clear();
        model.caret = model.anchor = 0;
        expected = model.Insert(in);
        changed = expected;  // SetText tells nothing; the comparison below checks it
        break;
      }
      case 16:
        changed = edit.DeleteSelection();
        expected = model.Erase();
        break;
      default: {
        // A commit ends the composition, as the input method sends it.
        const std::string_view in = bytes();
        edit.EndComposition();
        model.composition.clear();
        changed = edit.Insert(in);
        expected = model.Insert(in);
        break;
      }
    }
    std::string text;
    for (char32_t c : model.text) Utf8::Append(text, c);
    std::string composition;
    for (char32_t c : model.composition) Utf8::Append(composition, c);
    if (changed != expected) Fail("whether the text changed", step);
    if (edit.Text() != text) Fail("the text", step);
    if (edit.Caret() != model.ByteOf(model.caret)) Fail("the caret", step);
    if (edit.Anchor() != model.ByteOf(model.anchor)) Fail("the anchor", step);
    if (edit.Composition() != composition) Fail("the composition", step);
    if (edit.CompositionCursor() > composition.size()) Fail("the composition's cursor", step);
    // Checked apart from the comparison with the model, since both sides could agree on the same
    // ill-formed text.
    if (!Utf8::Valid(edit.Text())) Fail("ill-formed text", step);
    if (edit.Length() != Utf8::Count(edit.Text()) || edit.Length() > edit.MaxLength())
      Fail("the length", step);
  }
  return 0;
}
