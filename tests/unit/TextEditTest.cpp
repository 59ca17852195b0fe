// The editing model of a typing field: text, caret and selection as byte offsets that never
// split a code point, a maximum length in code points, and the composition kept apart.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Class/TTextEdit.h"
#include "Platform/Utf8.h"

namespace {

// A field's state written out: '|' is the caret, '^' the anchor when apart from it.
struct State {
  std::string text;
  std::size_t caret = 0, anchor = 0;
};

// The marks are not copied into the text, so the size reached so far is the byte offset a mark
// stands for: "a^bc|d" gives the text "abcd" with anchor 1 and caret 3. Neither mark can therefore
// be part of a case's text.
State Parse(std::string_view written) {
  State s;
  bool anchorSeen = false;
  for (char c : written) {
    if (c == '|') {
      s.caret = s.text.size();
    } else if (c == '^') {
      s.anchor = s.text.size();
      anchorSeen = true;
    } else {
      s.text += c;
    }
  }
  // Waits for the end of the loop, when the caret's place is known; a state with no '^' then has
  // an empty selection.
  if (!anchorSeen) s.anchor = s.caret;
  return s;
}

// The reverse of Parse, so one string comparison checks text, caret and anchor together. It works
// byte by byte: a caret wrongly left inside a code point would put '|' between its bytes and fail
// the comparison.
std::string Write(const TTextEdit& edit) {
  std::string out;
  const std::string& text = edit.Text();
  // Runs one step past the last byte, since a caret or anchor at the end of the text has the
  // offset text.size().
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == edit.Anchor() && edit.HasSelection()) out += '^';
    if (i == edit.Caret()) out += '|';
    if (i < text.size()) out += text[i];
  }
  return out;
}

// A field in the written state: SetText, then moves to place caret and anchor.
TTextEdit Make(std::string_view written, std::size_t maxLength) {
  const State s = Parse(written);
  TTextEdit edit(maxLength);
  edit.SetText(s.text);
  // The anchor is placed first, by a move that selects nothing, and the second move extends from
  // it to the caret. The other way round, caret and anchor would change places, which matters to
  // the Shift cases.
  edit.MoveTo(s.anchor, false);
  edit.MoveTo(s.caret, true);
  return edit;
}

// One row of the table: before and after are in the notation of Parse and Write, and maxLength
// counts code points, not bytes. The rows below leave it out and so get 10.
struct Case {
  const char* name;
  const char* before;
  std::function<bool(TTextEdit&)> edit;  // whether the text changed, as the model says
  const char* after;
  bool changed;
  std::size_t maxLength = 10;
};

// Gives a move the signature of Case::edit. The false is fixed, not reported by the model; that a
// move leaves the text alone is checked by comparing the written states.
bool Move(std::function<void(TTextEdit&)> move, TTextEdit& e) {
  move(e);
  return false;
}

TEST(TextEditTest, EditsAndMovesLeaveTextCaretAndSelectionAsAPlayerExpects) {
  using E = TTextEdit&;
  // Room is counted after the selection has gone: "abcde^fghij|" is full at 10, but replacing its
  // 5 selected letters leaves room for 5, so "12345678" comes in as "12345". Without a selection,
  // 8 letters leave room for 2 of the 3 wide characters.
  const Case cases[] = {
      // Insertion.
      {"typing at the caret", "ab|c", [](E e) { return e.Insert("xy"); }, "abxy|c", true},
      {"typing replaces the selection", "a^bc|d", [](E e) { return e.Insert("Z"); }, "aZ|d", true},
      {"wide characters count one each", "|", [](E e) { return e.Insert("日本語"); }, "日本語|",
       true},
      {"cut at the maximum, whole code points", "abcdefgh|", [](E e) { return e.Insert("日本語"); },
       "abcdefgh日本|", true},
      {"nothing fits: no change, the caret stays", "abcdefghij|", [](E e) { return e.Insert("k"); },
       "abcdefghij|", false},
      {"a selection makes room for what replaces it", "abcde^fghij|",
       [](E e) { return e.Insert("12345678"); }, "abcde12345|", true},
      {"control characters are dropped, line breaks too", "|",
       [](E e) { return e.Insert("a\tb\nc\x1b\x7f"); }, "abc|", true},
      {"only control characters: no change, the selection stays", "^ab|",
       [](E e) { return e.Insert("\r\n"); }, "^ab|", false},
      {"ill-formed bytes come in as U+FFFD", "|", [](E e) { return e.Insert("a\xC3(\xFF"); },
       "a\xEF\xBF\xBD(\xEF\xBF\xBD|", true},
      // Deleting.
      {"Backspace takes the code point before", "a日|b", [](E e) { return e.Backspace(); }, "a|b",
       true},
      {"Backspace at the start does nothing", "|ab", [](E e) { return e.Backspace(); }, "|ab",
       false},
      {"Backspace takes the selection", "a|bc^d", [](E e) { return e.Backspace(); }, "a|d", true},
      {"Delete takes the code point after", "a|日b", [](E e) { return e.Delete(); }, "a|b", true},
      {"Delete at the end does nothing", "ab|", [](E e) { return e.Delete(); }, "ab|", false},
      {"Delete takes the selection", "^ab|c", [](E e) { return e.Delete(); }, "|c", true},
      // Moving.
      {"Left over a wide character", "a日|",
       [](E e) { return Move([](E m) { m.Left(false); }, e); }, "a|日", false},
      {"Right at the end stays", "ab|", [](E e) { return Move([](E m) { m.Right(false); }, e); },
       "ab|", false},
      {"Left without Shift lands on a selection's start", "a^bc|d",
       [](E e) { return Move([](E m) { m.Left(false); }, e); }, "a|bcd", false},
      {"Right without Shift lands on its end", "a|bc^d",
       [](E e) { return Move([](E m) { m.Right(false); }, e); }, "abc|d", false},
      {"Shift+Left grows the selection", "ab|c",
       [](E e) {
         // Two steps take the caret from 2 to 0 while the anchor stays at 2.
         return Move(
             [](E m) {
               m.Left(true);
               m.Left(true);
             },
             e);
       },
       "|ab^c", false},
      {"Shift+Right back over the anchor turns the selection", "a|b^c",
       [](E e) {
         // The caret starts at 1 with the anchor at 2. The first step makes them meet, which
         // empties the selection, and the second goes on to 3, so the selection now lies on the
         // anchor's other side.
         return Move(
             [](E m) {
               m.Right(true);
               m.Right(true);
             },
             e);
       },
       "ab^c|", false},
      {"Home and End", "ab|c", [](E e) { return Move([](E m) { m.Home(false); }, e); }, "|abc",
       false},
      {"Shift+End selects to the end", "a|bc",
       [](E e) { return Move([](E m) { m.End(true); }, e); }, "a^bc|", false},
      {"Ctrl+Left to the word's start, over spaces and punctuation", "one, two|",
       [](E e) {
         // The first jump stops at the "t" of "two"; the second passes the space and the comma and
         // lands on the start of "one".
         return Move(
             [](E m) {
               m.WordLeft(false);
               m.WordLeft(false);
             },
             e);
       },
       "|one, two", false},
      {"Ctrl+Left from inside a word", "one tw|o",
       [](E e) { return Move([](E m) { m.WordLeft(false); }, e); }, "one |two", false},
      {"Ctrl+Right to the next word's end", "|one, two",
       [](E e) { return Move([](E m) { m.WordRight(false); }, e); }, "one|, two", false},
      {"Ctrl+Right: letters of any script make words", "|日本 語",
       [](E e) {
         // The first jump ends after the two characters of the first word, at byte 6, and leaves
         // the anchor there. The second passes the space and extends the selection to the end at
         // byte 10.
         return Move(
             [](E m) {
               m.WordRight(false);
               m.WordRight(true);
             },
             e);
       },
       "日本^ 語|", false},
      {"Ctrl+Shift+Left selects the word", "say hello|",
       [](E e) { return Move([](E m) { m.WordLeft(true); }, e); }, "say |hello^", false},
      {"select all", "a|bc", [](E e) { return Move([](E m) { m.SelectAll(); }, e); }, "^abc|",
       false},
      {"a move inside a code point lands on its start", "|日本",
       [](E e) { return Move([](E m) { m.MoveTo(4, false); }, e); }, "日|本", false},
      {"a move past the end lands on the end", "|ab",
       [](E e) { return Move([](E m) { m.MoveTo(99, true); }, e); }, "^ab|", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTextEdit edit = Make(c.before, c.maxLength);
    // Confirms that Make reached the written start, without which the checks below would say
    // nothing about the edit. Being an ASSERT, it ends the whole test, so later rows do not run
    // either.
    ASSERT_EQ(Write(edit), c.before) << "the case's start";
    EXPECT_EQ(c.edit(edit), c.changed);
    EXPECT_EQ(Write(edit), c.after);
    EXPECT_TRUE(Platform::Utf8::Valid(edit.Text()));
    // Holds after each edit whatever the row expects: the length the model reports must agree with
    // a fresh count of code points, so a count that drifts from the text shows up here.
    EXPECT_EQ(edit.Length(), Platform::Utf8::Count(edit.Text()));
    EXPECT_LE(edit.Length(), edit.MaxLength());
  }
}

TEST(TextEditTest, AMegabytePasteIsCutAtTheMaximumLength) {
  std::string paste;
  // 349525 characters of three bytes each, one byte short of a megabyte.
  for (int i = 0; i < (1 << 20) / 3; ++i) paste += "語";
  TTextEdit edit(100);
  edit.SetText("ab");
  // With the caret between the two letters, 98 of the 100 places are free and "b" must survive
  // behind the pasted text.
  edit.MoveTo(1, false);
  EXPECT_TRUE(edit.Insert(paste));
  EXPECT_EQ(edit.Length(), 100u);
  EXPECT_EQ(edit.Text().substr(0, 1), "a");
  EXPECT_EQ(edit.Text().substr(edit.Text().size() - 1), "b");
  // One byte for "a" and three for each of the 98 characters: 295.
  EXPECT_EQ(edit.Caret(), 1 + 98 * 3u) << "after what went in";
}

TEST(TextEditTest, ShorterMaximumAndSetTextCutWholeCodePoints) {
  TTextEdit edit(5);
  // Eight characters against a maximum of five; the caret is left at the end of what was kept,
  // byte 15.
  edit.SetText("日本語のテキスト");
  EXPECT_EQ(edit.Text(), "日本語のテ");
  EXPECT_EQ(edit.Caret(), edit.Text().size());
  // The caret at byte 15 would now point past the 6 bytes that remain, so it has to move along
  // with the cut.
  edit.SetMaxLength(2);
  EXPECT_EQ(edit.Text(), "日本");
  EXPECT_EQ(edit.Length(), 2u);
  EXPECT_EQ(edit.Caret(), 6u) << "the caret comes back inside";
}

TEST(TextEditTest, TheCompositionStaysApartFromTheText) {
  TTextEdit edit(10);
  edit.SetText("ab");
  // The cursor is a byte offset into the composition. At 6 it stands after two characters and
  // before the control character, so dropping that one does not shift it.
  edit.Compose("にほ\x01ん", 6);
  EXPECT_EQ(edit.Text(), "ab") << "not text until committed";
  EXPECT_EQ(edit.Composition(), "にほん") << "no control characters";
  EXPECT_EQ(edit.CompositionCursor(), 6u);
  edit.Compose("にほん", 4);  // inside a code point: its start
  EXPECT_EQ(edit.CompositionCursor(), 3u);
  // Past the end the cursor is held at the end, 9 bytes for three characters.
  edit.Compose("にほん", 99);
  EXPECT_EQ(edit.CompositionCursor(), 9u);
  EXPECT_TRUE(edit.Composing());
  // Ending drops the composition without inserting it; the text is still "ab" afterwards.
  edit.EndComposition();
  EXPECT_FALSE(edit.Composing());
  EXPECT_EQ(edit.Text(), "ab");
}

}  // namespace
