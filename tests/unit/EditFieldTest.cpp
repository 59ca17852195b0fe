// The typing field as a player uses it: focus by click and Tab, text and keys to its text,
// notices to the program, keys kept from the game while it types, and the input method's
// composition owning Escape and Enter.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Class/Interface/TInterface.h"
#include "Class/Interface/TUIEditField.h"
#include "Class/Interface/UINotices.h"
#include "Class/TKeyboard.h"
#include "Game.h"
#include "Class/Interface/TUIAllKinds.h"
#include "LogicFixture.h"
#include "Platform/Input.h"
#include "Platform/Keys.h"

using namespace Platform;

namespace {

class EditField : public LogicFixture {
 protected:
  void SetUp() override {
    shellKinds = UIDispatch::Active;
    UIDispatch::Active = &DispatchFor<TUIAllKinds>;  // as a program with fields runs
    LogicFixture::SetUp();
    window = TUIWindow::Create(100, 100, 400, 200, "Fields", 0);
    for (int i = 0; i < 3; ++i)
      fields.push_back(TUIEditField::Create(window, 10, 10 + 30 * i, 200, 22, 20,
                                            i == 2 ? UIEDITFIELD_PASSWORD : 0));
    Frame();  // places them
  }
  void TearDown() override {
    fields.clear();
    window = nullptr;
    LogicFixture::TearDown();
    UIDispatch::Active = shellKinds;
  }
  const UIDispatch* shellKinds = nullptr;
  // A click on the field's text area at `column` pixels from where its text starts.
  void ClickOn(TUIEditField& field, int column = 1000) {
    const int x = std::min(field.TextLeft() + column, field.X + field.W - 4);
    Step(x, field.Y + 5, true);
    Step(x, field.Y + 5, true);
    Step(x, field.Y + 5, false);
  }
  static void Tap(int key) {
    PostKey(key, true);
    PostKey(key, false);
  }
  static void WithCtrl(int key) {
    PostKey(KEY_LCTRL, true);
    Tap(key);
    PostKey(KEY_LCTRL, false);
  }
  // The events of this frame's notices from the field.
  static std::vector<int> NoticesOf(const TUIEditField& field) {
    std::vector<int> events;
    for (const UINotice& notice : UINotices::All())
      if (notice.Source.get() == &field) events.push_back(notice.Event);
    return events;
  }
  Ref<TUIWindow> window;
  std::vector<Ref<TUIEditField>> fields;
};

TEST_F(EditField, AClickFocusesAClickElsewhereUnfocusesAndTextInputFollows) {
  TUIEditField& field = *fields[0];
  PostText("lost");
  Frame();
  EXPECT_EQ(field.Text(), "") << "text with no field focused changes nothing";
  EXPECT_FALSE(TextInputOn());

  ClickOn(field);
  EXPECT_EQ(TUIEditField::Focused.get(), &field);
  EXPECT_TRUE(TextInputOn());
  PostText("héllo");
  Frame();
  EXPECT_EQ(field.Text(), "héllo");
  EXPECT_EQ(NoticesOf(field), std::vector<int>{UIEVENT_FIELDEDIT});
  EXPECT_EQ(UINotices::From(fields[0])->Value, 5) << "its length in code points";
  EXPECT_EQ(fields[1]->Text(), "") << "only the focused field takes text";

  ClickOn(*fields[1]);
  EXPECT_EQ(TUIEditField::Focused.get(), fields[1].get());
  EXPECT_TRUE(TextInputOn());
  Step(300, 280, true);  // the window's empty panel
  Step(300, 280, false);
  EXPECT_EQ(TUIEditField::Focused, nullptr);
  EXPECT_FALSE(TextInputOn());
  PostText("x");
  Frame();
  EXPECT_EQ(fields[1]->Text(), "");
}

TEST_F(EditField, TextTypedInTheFrameOfAPressElsewhereStaysInTheFieldItWasTypedIn) {
  TUIEditField& field = *fields[0];
  ClickOn(field);
  PostText("Ad");
  Frame();
  PostText("a");  // the last character and a press on the window's empty panel in one frame
  Step(300, 280, true);
  Step(300, 280, false);
  EXPECT_EQ(field.Text(), "Ada");
  EXPECT_EQ(TUIEditField::Focused, nullptr);
  EXPECT_FALSE(TextInputOn());
}

TEST_F(EditField, EachFieldDrawnIsAPlaceWhereATouchStartsTyping) {
  Frame();
  std::vector<TextRect> drawn;
  for (const Ref<TUIEditField>& field : fields)
    drawn.push_back(TextRect{field->X, field->Y, field->W, field->H});
  const std::span<const TextRect> places = TypingPlaces();
  EXPECT_EQ(std::vector<TextRect>(places.begin(), places.end()), drawn);
}

TEST_F(EditField, KeysAndTextEditTheFocusedField) {
  struct Case {
    const char* name;
    const char* start;
    std::function<void()> input;  // posted before one frame
    const char* text;
    std::size_t caret;
    std::vector<int> notices;
  };
  const Case cases[] = {
      {"typing at the end", "ab", [] { PostText("c"); }, "abc", 3, {UIEVENT_FIELDEDIT}},
      {"Backspace with its repeats",
       "abcd",
       [] {
         PostKey(KEY_BACKSPACE, true);
         PostKeyRepeat(KEY_BACKSPACE);
         PostKeyRepeat(KEY_BACKSPACE);
       },
       "a",
       1,
       {UIEVENT_FIELDEDIT}},
      {"Left and its repeat, then Delete",
       "日本語",
       [] {
         PostKey(KEY_LEFT, true);
         PostKeyRepeat(KEY_LEFT);
         PostKey(KEY_DELETE, true);
       },
       "日語",
       3,
       {UIEVENT_FIELDEDIT}},
      {"Shift+Left twice selects",
       "abc",
       [] {
         PostKey(KEY_LSHIFT, true);
         PostKey(KEY_LEFT, true);
         PostKeyRepeat(KEY_LEFT);
       },
       "abc",
       1,
       {}},
      {"then typing replaces the selection",
       "abc",
       [] { PostText("Z"); },
       "aZ",
       2,
       {UIEVENT_FIELDEDIT}},
      {"Ctrl+Left by word",
       "one two",
       [] {
         PostKey(KEY_LCTRL, true);
         Tap(KEY_LEFT);
       },
       "one two",
       4,
       {}},
      {"Ctrl+A then Delete", "old", [] { WithCtrl(KEY_A); }, "old", 3, {}},
      {"", "old", [] { Tap(KEY_DELETE); }, "", 0, {UIEVENT_FIELDEDIT}},
      {"Enter tells the program", "go", [] { Tap(KEY_ENTER); }, "go", 2, {UIEVENT_FIELDENTER}},
      {"keypad Enter too", "go", [] { Tap(KEY_KP_ENTER); }, "go", 2, {UIEVENT_FIELDENTER}},
      {"cut to the maximum of 20",
       "",
       [] { PostText("0123456789abcdefghijKLMN"); },
       "0123456789abcdefghij",
       20,
       {UIEVENT_FIELDEDIT}},
      {"moves alone tell nothing",
       "ab",
       [] {
         Tap(KEY_LEFT);
         Tap(KEY_END);
       },
       "ab",
       2,
       {}},
  };
  TUIEditField& field = *fields[0];
  ClickOn(field);
  ASSERT_EQ(TUIEditField::Focused.get(), &field);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case that goes on from the one before keeps its selection.
    if (field.Text() != c.start) field.SetText(c.start);
    c.input();
    Frame();
    EXPECT_EQ(field.Text(), c.text);
    EXPECT_EQ(field.Edit.Caret(), c.caret);
    EXPECT_EQ(NoticesOf(field), c.notices);
    for (int key : {KEY_LCTRL, KEY_LSHIFT, KEY_BACKSPACE, KEY_DELETE, KEY_LEFT})
      PostKey(key, false);
    Frame();
  }
}

TEST_F(EditField, CopyCutAndPasteGoThroughTheClipboardButNeverOutOfAPassword) {
  TUIEditField& plain = *fields[0];
  TUIEditField& password = *fields[2];
  ClickOn(plain);
  PostText("secret? no");
  Frame();
  WithCtrl(KEY_A);
  Frame();
  WithCtrl(KEY_X);
  Frame();
  EXPECT_EQ(ClipboardText(), "secret? no");
  EXPECT_EQ(plain.Text(), "");
  WithCtrl(KEY_V);
  Frame();
  WithCtrl(KEY_V);
  Frame();
  EXPECT_EQ(plain.Text(), "secret? nosecret? no");

  ClickOn(password);
  PostText("hunter2");
  Frame();
  WithCtrl(KEY_A);
  Frame();
  WithCtrl(KEY_C);
  Frame();
  WithCtrl(KEY_X);
  Frame();
  EXPECT_EQ(ClipboardText(), "secret? no") << "the password stayed off the clipboard";
  EXPECT_EQ(password.Text(), "hunter2") << "and cutting it did nothing";

  // A megabyte on the clipboard: the field takes what fits.
  std::string huge(1 << 20, 'x');
  SetClipboardText(huge);
  ClickOn(plain);
  WithCtrl(KEY_A);
  Frame();
  WithCtrl(KEY_V);
  Frame();
  EXPECT_EQ(plain.Text(), std::string(20, 'x'));
}

TEST_F(EditField, TabAndShiftTabGoRoundThePanelsFieldsInOrder) {
  ClickOn(*fields[0]);
  const int expected[] = {1, 2, 0, 1};
  for (int next : expected) {
    Tap(KEY_TAB);
    Frame();
    EXPECT_EQ(TUIEditField::Focused.get(), fields[next].get());
  }
  PostKey(KEY_LSHIFT, true);
  Tap(KEY_TAB);
  Frame();
  EXPECT_EQ(TUIEditField::Focused.get(), fields[0].get()) << "Shift+Tab goes back";
  Tap(KEY_TAB);
  Frame();
  EXPECT_EQ(TUIEditField::Focused.get(), fields[2].get()) << "and round";
  PostKey(KEY_LSHIFT, false);
  Frame();
  EXPECT_TRUE(TextInputOn());
}

// What the program's step read of each key, and what the platform saw, in its frame.
const int kTaken[] = {KEY_W,     KEY_SPACE,     KEY_1,     KEY_LEFT,
                      KEY_ENTER, KEY_BACKSPACE, KEY_SLASH, KEY_KP_8};
const int kKept[] = {KEY_ESCAPE, KEY_F1, KEY_LSHIFT, KEY_LCTRL, KEY_PAGEUP};
std::vector<int> programSaw, platformSaw;
void ReadKeys() {
  programSaw.clear();
  platformSaw.clear();
  for (const int* keys : {std::begin(kTaken), std::begin(kKept)}) {
    const int count = keys == std::begin(kTaken) ? std::size(kTaken) : std::size(kKept);
    for (int i = 0; i < count; ++i) {
      programSaw.push_back(TKeyboard::Hit(keys[i]) + TKeyboard::Held(keys[i]));
      platformSaw.push_back(KeyWentDown(keys[i]) ? 1 : 0);
    }
  }
}

TEST_F(EditField, TheKeysAFocusedFieldTakesReadAsNotPressedToTheProgram) {
  Game::SetStep(&ReadKeys);
  auto pressAll = [&] {
    for (int key : kTaken) PostKey(key, true);
    for (int key : kKept) PostKey(key, true);
    Frame();
    for (int key : kTaken) PostKey(key, false);
    for (int key : kKept) PostKey(key, false);
    Frame();
  };
  std::vector<int> all(std::size(kTaken) + std::size(kKept), 2);
  ReadKeys();  // nothing pressed yet
  EXPECT_EQ(programSaw, std::vector<int>(all.size(), 0));
  pressAll();
  Frame();
  // Unfocused: the program sees every key; read in the press frame, so run it again.
  for (int key : kTaken) PostKey(key, true);
  for (int key : kKept) PostKey(key, true);
  Frame();
  EXPECT_EQ(programSaw, all) << "unfocused, every key is the program's";
  for (int key : kTaken) PostKey(key, false);
  for (int key : kKept) PostKey(key, false);
  Frame();

  ClickOn(*fields[1]);
  for (int key : kTaken) PostKey(key, true);
  for (int key : kKept) PostKey(key, true);
  Frame();
  std::vector<int> expected(std::size(kTaken), 0);
  expected.insert(expected.end(), std::size(kKept), 2);
  EXPECT_EQ(programSaw, expected) << "focused: the keys that type and edit are the field's";
  EXPECT_EQ(platformSaw, std::vector<int>(all.size(), 1)) << "the platform still saw them all";
  Game::SetStep(nullptr);
}

// A game walking on W while a click gives a field the keyboard: W goes up for the program in
// the frame the field takes it (as when the window loses the focus), once; the W typed next is
// the field's, neither pressed nor let go for the program; its release after the field lets
// go is the program's again.
TEST_F(EditField, AKeyHeldWhenAFieldTakesTheKeyboardIsLetGoForTheProgram) {
  struct Seen {
    int held, hit, released;
    bool operator==(const Seen&) const = default;
  };
  static std::vector<Seen> seen;
  seen.clear();
  Game::SetStep(+[] {
    seen.push_back({TKeyboard::Held(KEY_W), TKeyboard::Hit(KEY_W), TKeyboard::Released(KEY_W)});
  });
  PostKey(KEY_W, true);
  Frame();
  EXPECT_EQ(seen.back(), (Seen{1, 1, 0}));
  seen.clear();
  ClickOn(*fields[0]);  // press, hit and release frames; the hit gives the field the keyboard
  const std::vector<Seen> clicked = {{1, 0, 0}, {0, 0, 1}, {0, 0, 0}};
  EXPECT_EQ(seen, clicked) << "let go once, in the frame the field took the keyboard";
  PostKey(KEY_W, false);
  Frame();
  PostText("w");
  Tap(KEY_W);
  Frame();
  EXPECT_EQ(seen.back(), (Seen{0, 0, 0})) << "the field's W";
  EXPECT_EQ(fields[0]->Text(), "w");
  PostKey(KEY_W, true);
  Frame();
  TUIEditField::Focus(nullptr);
  PostKey(KEY_W, false);
  Frame();
  EXPECT_EQ(seen.back(), (Seen{0, 0, 1})) << "with no field focused, the program's again";
  Game::SetStep(nullptr);
}

TEST_F(EditField, WhileComposingEscapeAndEnterBelongToTheInputMethod) {
  TUIEditField& field = *fields[0];
  ClickOn(field);
  PostText("a");
  PostComposition("にほ", 1);
  Frame();
  EXPECT_EQ(field.Edit.Composition(), "にほ");
  EXPECT_EQ(field.Edit.CompositionCursor(), 3u);
  EXPECT_EQ(field.Text(), "a") << "the composition is not text";

  // The input method takes Escape to drop its composition, Enter to commit it.
  PostKeyDown(27);
  PostKey(KEY_ESCAPE, true);
  PostKey(KEY_ESCAPE, false);
  PostComposition("", 0);
  EXPECT_FALSE(Game::ExitRequested()) << "Escape did not end the program";
  Frame();
  EXPECT_EQ(field.Edit.Composition(), "");
  PostComposition("日本", 2);
  Frame();
  Tap(KEY_ENTER);
  Tap(KEY_BACKSPACE);
  PostComposition("", 0);
  PostText("日本");
  Frame();
  EXPECT_EQ(field.Text(), "a日本") << "the commit went in; Backspace was the input method's";
  EXPECT_EQ(NoticesOf(field), std::vector<int>{UIEVENT_FIELDEDIT}) << "no Enter notice";

  Tap(KEY_ENTER);
  Frame();
  EXPECT_EQ(NoticesOf(field), std::vector<int>{UIEVENT_FIELDENTER}) << "no composition now";
  PostKeyDown(27);
  EXPECT_TRUE(Game::ExitRequested()) << "and Escape is the program's again";
}

TEST_F(EditField, AFieldClosedOrLeftWhileComposingEndsTheCompositionCleanly) {
  ClickOn(*fields[0]);
  PostComposition("かな", 2);
  Frame();
  ASSERT_TRUE(fields[0]->Edit.Composing());
  Tap(KEY_TAB);  // a key the input method lets through: the focus moves on
  PostComposition("", 0);
  Frame();
  ClickOn(*fields[1]);
  PostComposition("かな", 2);
  Frame();
  ASSERT_TRUE(fields[1]->Edit.Composing());

  TInterface::Close(window);
  Frame();
  EXPECT_EQ(TUIEditField::Focused, nullptr);
  EXPECT_FALSE(TextInputOn());
  EXPECT_FALSE(fields[1]->Edit.Composing());
  Frame();
  EXPECT_EQ(Composition(), "") << "the composition ended with the field";
  EXPECT_EQ(fields[1]->Text(), "") << "nothing was committed into it";
}

TEST_F(EditField, AClickPlacesTheCaretAndADragSelects) {
  TUIEditField& field = *fields[0];
  field.SetText("abcdef");
  Frame();
  ClickOn(field, 8 * 2 + 1);  // inside the third character's first half
  EXPECT_EQ(field.Edit.Caret(), 2u);
  EXPECT_FALSE(field.Edit.HasSelection());
  const int y = field.Y + 5;
  Step(field.TextLeft() + 8 * 1 + 6, y, true);  // past the second character's middle
  Step(field.TextLeft() + 8 * 1 + 6, y, true);
  Step(field.TextLeft() + 8 * 4 + 2, y, true);
  Step(field.TextLeft() + 8 * 4 + 2, y, false);
  EXPECT_EQ(field.Edit.Anchor(), 2u);
  EXPECT_EQ(field.Edit.Caret(), 4u);
  EXPECT_EQ(field.Edit.Selected(), "cd");
}

TEST_F(EditField, LongTextScrollsToKeepTheCaretInside) {
  TUIEditField& field = *fields[0];
  ClickOn(field);
  PostText("abcdefghijklmnopqrstu");  // 20 kept: 160 pixels in a 200-pixel field
  Frame();
  EXPECT_EQ(field.Scroll, 0);
  field.W = 100;  // now the text is wider than the field
  Frame();
  const int inner = field.W - 2 * TUIEditField::Padding;
  EXPECT_EQ(field.Scroll, 160 - inner + 1) << "the caret on the last inner column";
  Tap(KEY_HOME);
  Frame();
  EXPECT_EQ(field.Scroll, 0);
}

}  // namespace
