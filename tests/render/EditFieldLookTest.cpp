// The typing field's picture through the real renderer, and typed text coming through the
// real event pump of an open window: text, caret, selection, the composition underlined with
// its cursor, a password's dots, long text scrolled and cut at the field's edges.
#include <gtest/gtest.h>

#include <string>

#include "Class/Interface/TInterface.h"
#include "Class/Interface/TUIEditField.h"
#include "Class/Interface/TUIKinds.h"
#include "Class/TApp.h"
#include "FrameHarness.h"
#include "Game.h"
#include "Platform/Graphics.h"
#include "Platform/Input.h"
#include "Platform/Keys.h"
#include "Platform/WindowEvents.h"

using namespace Platform;

namespace {

const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kSelection{51, 102, 204},
    kFocusFrame{60, 90, 160};

// At file level because StartWithFields goes to the harness as a plain function pointer and cannot
// reach the fixture's members. It fills these and TearDown empties them.
Ref<TUIEditField> plain, password, narrow;

// Leaves before any window is made if the shell does not open, so the three references are then
// still null.
bool StartWithFields() {
  if (!Game::OpenShell(DispatchFor<TUIKinds>)) return false;
  TInterface::Init();
  const Ref<TUIWindow> window = TUIWindow::Create(100, 100, 400, 200, "Fields", 0);
  plain = TUIEditField::Create(window, 10, 10, 200, 22, 100);
  password = TUIEditField::Create(window, 10, 40, 200, 22, 40, UIEDITFIELD_PASSWORD);
  narrow = TUIEditField::Create(window, 10, 70, 60, 22, 40);
  return true;
}

class EditFieldLook : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(harness.Start(&StartWithFields)) << GraphicsError();
    ASSERT_TRUE(harness.Frame());  // the fields placed
  }
  // Runs before the fixture's members are destroyed, so these references are let go while the
  // harness still exists.
  void TearDown() override { plain = password = narrow = nullptr; }
  // Takes the field's X and Y as screen coordinates, which is why SetUp draws a frame first. Four
  // pixels in from the corner is inside even the 22-pixel-high fields.
  bool Focus(const TUIEditField& field) { return harness.Click(field.X + 4, field.Y + 4); }
  FrameHarness harness;
};

TEST_F(EditFieldLook, TextCaretAndSelection) {
  ASSERT_TRUE(Focus(*plain));
  ASSERT_TRUE(harness.Type("AB").Frame());
  // Each character takes a cell 8 wide and 16 high, so after "AB" the caret stands at left + 16.
  const int left = plain->TextLeft(), top = plain->TextTop();
  EXPECT_TRUE(harness.ShowsText("AB", left, top, kBlack));
  EXPECT_TRUE(harness.RegionIs(left + 16, top, 1, 16, kBlack)) << "the caret after the text";
  EXPECT_TRUE(harness.RegionIs(plain->X, plain->Y, plain->W, 1, kFocusFrame));

  ASSERT_TRUE(harness.KeyDown(KEY_LSHIFT).KeyTap(KEY_LEFT).Frame());
  // Shift and Left put the caret at left + 8, so the scan starts one column later. Its 7 columns
  // by 16 rows give 112 pixels. With none in other, glyph and background account for all of them,
  // whatever the exact shape of the B.
  int white = 0, blue = 0, other = 0;
  for (int y = top; y < top + 16; ++y)
    for (int x = left + 9; x < left + 16; ++x) {  // the selected B, right of the caret
      const Rgb pixel = harness.At(x, y);
      (pixel == kWhite ? white : pixel == kSelection ? blue : other)++;
    }
  EXPECT_GT(white, 8) << "the glyph in white";
  EXPECT_GT(blue, 40) << "on the selection's colour";
  EXPECT_EQ(other, 0);
  EXPECT_TRUE(harness.ShowsText("A", left, top, kBlack)) << "unselected text stays black";
  ASSERT_TRUE(harness.KeyUp(KEY_LSHIFT).Frame());
}

TEST_F(EditFieldLook, TheCaretBlinksByTheClock) {
  ASSERT_TRUE(Focus(*plain));
  ASSERT_TRUE(harness.Type("A").Frame());
  const int x = plain->TextLeft() + 8, top = plain->TextTop();
  EXPECT_TRUE(harness.RegionIs(x, top, 1, 16, kBlack));
  bool hidden = false, back = false;
  // Stops as soon as the caret has gone and returned; 300 frames is the most it waits.
  for (int frame = 0; frame < 300 && !back; ++frame) {
    ASSERT_TRUE(harness.Frame());
    const bool shown = harness.RegionIs(x, top, 1, 16, kBlack);
    // Whole-number division: up to BlinkMs - 1 ms gives phase 0, shown; BlinkMs gives 1, hidden;
    // twice BlinkMs gives 2, shown again.
    const int phase = (TApp::CurrentTime - plain->BlinkStart) / TUIEditField::BlinkMs;
    EXPECT_EQ(shown, phase % 2 == 0) << "at " << TApp::CurrentTime - plain->BlinkStart << " ms";
    if (!shown) hidden = true;
    if (hidden && shown) back = true;
  }
  EXPECT_TRUE(hidden && back) << "it went out and came back";
}

TEST_F(EditFieldLook, TheCompositionIsDrawnAtTheCaretUnderlinedWithItsCursor) {
  ASSERT_TRUE(Focus(*plain));
  // Left puts the caret between A and C, at left + 8. The two composed cells then fill left + 8 to
  // left + 23 and push C to left + 24.
  ASSERT_TRUE(harness.Type("AC").KeyTap(KEY_LEFT).Frame());
  ASSERT_TRUE(harness.Compose("xy", 1).Frame());
  const int left = plain->TextLeft(), top = plain->TextTop();
  EXPECT_TRUE(harness.ShowsText("A", left, top, kBlack));
  EXPECT_TRUE(harness.RegionIs(left + 8, top + 15, 16, 1, kBlack)) << "underlined";
  EXPECT_EQ(harness.At(left + 7, top + 15), kWhite) << "only the composition";
  // Only 15 rows, as the sixteenth belongs to the underline and is black anyway.
  EXPECT_TRUE(harness.RegionIs(left + 16, top, 1, 15, kBlack)) << "its cursor after x";
  EXPECT_TRUE(harness.ShowsText("C", left + 24, top, kBlack)) << "the text after moved on";
  // Composed text is kept apart from the field's text until it is committed.
  EXPECT_EQ(plain->Text(), "AC");
  // The rectangle starts at the caret and its width reaches exactly to the field's right edge, X +
  // W.
  EXPECT_EQ((TextInputRect()),
            (TextRect{left + 8, plain->Y, plain->X + plain->W - left - 8, plain->H}))
      << "the candidate list goes to the caret";
}

TEST_F(EditFieldLook, APasswordShowsOneDotPerCharacter) {
  // Three characters in five bytes, so counting bytes would show five dots.
  password->SetText("a日c");
  ASSERT_TRUE(harness.Frame());
  const int left = password->TextLeft(), top = password->TextTop();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(harness.RegionIs(left + 8 * i + 2, top + 6, 4, 4, kBlack));
    EXPECT_TRUE(harness.RegionIs(left + 8 * i, top, 8, 6, kWhite)) << "no glyph";
    EXPECT_TRUE(harness.RegionIs(left + 8 * i, top + 10, 8, 6, kWhite));
  }
  EXPECT_TRUE(harness.RegionIs(left + 24, top, 40, 16, kWhite)) << "three dots, no more";

  // What the input method composes for it is shown as dots too, underlined.
  ASSERT_TRUE(Focus(*password));
  // End puts the caret after the third dot wherever the click left it, so the composition takes
  // cells 3 and 4.
  ASSERT_TRUE(harness.KeyTap(KEY_END).Frame());
  ASSERT_TRUE(harness.Compose("xy", 0).Frame());
  for (int i = 3; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(harness.RegionIs(left + 8 * i + 2, top + 6, 4, 4, kBlack));
    // The cell's first column is left out: with the cursor at 0, the caret stands in that column
    // of cell 3.
    EXPECT_TRUE(harness.RegionIs(left + 8 * i + 1, top, 7, 6, kWhite)) << "no glyph";
  }
  EXPECT_TRUE(harness.RegionIs(left + 24, top + 15, 16, 1, kBlack)) << "underlined";
}

TEST_F(EditFieldLook, LongTextScrollsToTheCaretAndIsCutAtTheFieldsEdges) {
  ASSERT_TRUE(Focus(*narrow));
  ASSERT_TRUE(harness.Type("ABCDEFGHIJKLMNOP").Frame());  // 128 pixels in 54
  const int inner = narrow->W - 2 * TUIEditField::Padding;
  // 128 - 54 + 1 = 75: the extra pixel keeps the caret's own column visible after the P.
  ASSERT_EQ(narrow->Scroll, 128 - inner + 1);
  const int top = narrow->TextTop();
  // TextLeft moves with the scroll. P is the sixteenth character, 15 * 8 = 120 from the start of
  // the text, and lands in columns 45 to 52 of the 54, with the caret in the last.
  EXPECT_TRUE(harness.ShowsText("P", narrow->TextLeft() + 120, top, kBlack));
  EXPECT_TRUE(harness.RegionIs(narrow->X, narrow->Y, 1, narrow->H, kFocusFrame));
  EXPECT_TRUE(harness.RegionIs(narrow->X + narrow->W - 1, narrow->Y, 1, narrow->H, kFocusFrame));
  int black = 0;
  for (int y = top; y < top + 16; ++y)
    for (int x = narrow->X + narrow->W; x < narrow->X + narrow->W + 100; ++x)
      black += harness.At(x, y) == kBlack;
  EXPECT_EQ(black, 0) << "nothing of the text right of the field";
  // The count runs on from the scan on the right, so it must still be 0 here.
  for (int y = top; y < top + 16; ++y)
    for (int x = narrow->X - 8; x < narrow->X; ++x) black += harness.At(x, y) == kBlack;
  EXPECT_EQ(black, 0) << "nor left of it, where the scrolled-off text lies";
}

// Through the window system: events in its queue, taken in by the real event pump.
TEST_F(EditFieldLook, TextAndCompositionsComeThroughTheWindowsEventPump) {
  EXPECT_FALSE(WindowTextInputActive()) << "off when the window opens, though SDL starts it on";
  ASSERT_TRUE(Focus(*plain));
  EXPECT_TRUE(WindowTextInputActive()) << "on with the focus";
  ASSERT_TRUE(QueueTextEvent(TextEvent::Commit, "h\xC3\xA9"));
  // Only the bad byte is replaced; the exclamation mark after it is kept.
  ASSERT_TRUE(QueueTextEvent(TextEvent::Commit, "\xFF!"));
  const std::string longComposition = "日本語の長い変換中の文章です";  // 42 bytes
  ASSERT_TRUE(QueueTextEvent(TextEvent::LongComposition, longComposition, 3));
  ASSERT_TRUE(harness.Frame());
  EXPECT_EQ(plain->Text(), "h\xC3\xA9\xEF\xBF\xBD!") << "bad bytes as U+FFFD";
  EXPECT_EQ(plain->Edit.Composition(), longComposition) << "whole, past 32 bytes";
  // The event gives the cursor in characters, the field holds it in bytes: 3 characters of 3 bytes
  // each make 9.
  EXPECT_EQ(plain->Edit.CompositionCursor(), 9u);

  ASSERT_TRUE(QueueTextEvent(TextEvent::Composition, "\xE3\x81\x8B", 1));
  ASSERT_TRUE(harness.Frame());
  EXPECT_EQ(plain->Edit.Composition(), "\xE3\x81\x8B");
  // An empty composition ends the one before it. It is queued ahead of the commits and taken in by
  // the same frame.
  ASSERT_TRUE(QueueTextEvent(TextEvent::Composition, "", 0));
  // 64 and more characters in one frame, as many events: all kept, in order.
  std::string typed;
  // Each piece is a letter and a three-byte character. The changing letter makes a lost or swapped
  // event show in the final comparison.
  for (int i = 0; i < 40; ++i) {
    const std::string piece = std::string(1, static_cast<char>('a' + i % 26)) + "\xE8\xAA\x9E";
    ASSERT_TRUE(QueueTextEvent(TextEvent::Commit, piece));
    typed += piece;
  }
  ASSERT_TRUE(harness.Frame());
  EXPECT_FALSE(plain->Edit.Composing());
  EXPECT_EQ(plain->Text(), "h\xC3\xA9\xEF\xBF\xBD!" + typed) << "80 characters, in order";
}

}  // namespace
