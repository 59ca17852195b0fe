// The polled input snapshot: counts that reset when read, and focus changes.
#include <gtest/gtest.h>

#include "Platform/Input.h"

using namespace Platform;

namespace {

// Plays the window system by calling the Post functions and checks what the queries then return.
// An installed event source is called at the first query of a frame, and NewInputFrame opens the
// next one. A close request or focus change posted directly shows at the next query, even within
// the same frame, while text posted after the frame's first read waits for the next. The input
// state is shared by the whole process, so the fixture resets it around each test.
int pumped = 0;
void CountPumps() { ++pumped; }

class Input : public ::testing::Test {
 protected:
  void SetUp() override { ResetInput(); }
  // Removes the source a test may have installed, so that CountPumps or MoveOnEveryCollection does
  // not feed events into a later test.
  void TearDown() override {
    SetEventSource(nullptr);
    ResetInput();
  }
};

}  // namespace

TEST_F(Input, KeyHitCountsPressesSinceTheLastCallForThatKey) {
  PostKeyDown(27);
  PostKeyDown(27);
  PostKeyDown(32);
  EXPECT_EQ(KeyHit(27), 2);
  EXPECT_EQ(KeyHit(27), 0);
  EXPECT_EQ(KeyHit(32), 1);
  // Key numbers outside the range read as zero presses.
  EXPECT_EQ(KeyHit(-1), 0);
  EXPECT_EQ(KeyHit(100000), 0);
}

TEST_F(Input, CloseRequestIsReportedOnce) {
  EXPECT_EQ(AppTerminate(), 0);
  PostCloseRequest();
  PostCloseRequest();
  EXPECT_NE(AppTerminate(), 0);
  EXPECT_EQ(AppTerminate(), 0);
}

TEST_F(Input, PointerButtonsAndWheelFollowThePostsAndFocusChangesClearThem) {
  PostPointer(-40, 900);  // outside the window while dragging
  PostButton(1, true);
  PostButton(2, true);
  PostButton(7, true);  // no such button: ignored
  PostWheel(3);
  PostWheel(-1);
  // Negative positions are kept as posted, not clamped to the window.
  EXPECT_EQ(MouseX(), -40);
  EXPECT_EQ(MouseY(), 900);
  EXPECT_EQ(MouseDown(1), 1);
  EXPECT_EQ(MouseDown(2), 1);
  EXPECT_EQ(MouseDown(3), 0);
  EXPECT_EQ(MouseDown(7), 0);
  // Wheel posts add up until they are read: 3 - 1 = 2.
  EXPECT_EQ(MouseZ(), 2);

  PostFocusChange();
  EXPECT_EQ(MouseDown(1), 0);
  EXPECT_EQ(MouseDown(2), 0);
  EXPECT_EQ(MouseZ(), 0);
  EXPECT_EQ(MouseX(), -40) << "the pointer stays where it was";
}

TEST_F(Input, EventsAreTakenInOnceAtTheFirstQueryOfEachFrame) {
  pumped = 0;
  SetEventSource(CountPumps);
  MouseX();
  MouseY();
  MouseZ();
  MouseDown(1);
  KeyHit(27);
  AppTerminate();
  EXPECT_EQ(pumped, 1) << "one frame, one collection";
  NewInputFrame();
  EXPECT_EQ(pumped, 1) << "not before a query asks";
  AppTerminate();
  MouseX();
  EXPECT_EQ(pumped, 2);
  // Setting a source asks for a new collection even when it is the same function and the frame has
  // already had one.
  SetEventSource(CountPumps);
  KeyHit(27);
  EXPECT_EQ(pumped, 3) << "a new source is asked at the next query";
}

// A window system with a motion of 10 pixels pending whenever it is asked.
int pointerX = 0;
// The total is not reset between tests, so the test compares with its first reading instead of a
// fixed position.
void MoveOnEveryCollection() { PostPointer(pointerX += 10, 0); }

TEST_F(Input, AMotionThatArrivesMidFrameWaitsForTheNextFrame) {
  SetEventSource(MoveOnEveryCollection);
  const int first = MouseX();
  EXPECT_EQ(MouseX(), first) << "two reads in one frame agree";
  NewInputFrame();
  EXPECT_EQ(MouseX(), first + 10);
  EXPECT_EQ(MouseX(), first + 10);
}

// A press is seen down in two frames even if its release came at once. Here the button reads 1 in
// the first frame and the next, then 0 in the third, while the pointer follows its posts
// throughout.
TEST_F(Input, AHeldBackReleaseLeavesThePointerToMoveAsItArrives) {
  NewInputFrame();
  PostPointer(10, 10);
  PostButton(1, true);
  PostPointer(30, 40);
  PostButton(1, false);  // a quick click: the release waits for the press's second frame
  EXPECT_EQ(MouseDown(1), 1);
  EXPECT_EQ(MouseX(), 30) << "the motion that came with it is not held back";
  NewInputFrame();
  PostPointer(50, 60);
  EXPECT_EQ(MouseDown(1), 1);
  EXPECT_EQ(MouseY(), 60);
  NewInputFrame();
  EXPECT_EQ(MouseDown(1), 0);
  EXPECT_EQ(MouseX(), 50);
}

TEST_F(Input, MoreQuickClicksInOneFrameThanAreKeptEndReleased) {
  NewInputFrame();
  // No query runs between these posts, so all 40 clicks pile up in one frame.
  for (int i = 0; i < 40; ++i) {
    PostButton(1, true);
    PostButton(1, false);
  }
  int presses = 0;
  bool wasDown = false;
  for (int frame = 0; frame < 200; ++frame) {
    const bool down = MouseDown(1) != 0;
    // Counts the changes from up to down, so a press that stays down for two frames counts once.
    // At two frames down and one up, 32 clicks take about 96 of the 200 frames.
    presses += down && !wasDown;
    wasDown = down;
    NewInputFrame();
  }
  EXPECT_EQ(presses, 32) << "as many as are kept, each seen";
  EXPECT_EQ(MouseDown(1), 0) << "never left held";
}

namespace {

// A window system's text side that records what it was asked.
struct TextCalls {
  int on = 0, off = 0, rects = 0;
  // The last byte is not valid UTF-8, so reading the clipboard must replace it.
  std::string clipboard = "from the system \xFF";
};
TextCalls calls;
const TextSystem kRecording{
    [](bool on) { ++(on ? calls.on : calls.off); },
    [](const TextRect&) { ++calls.rects; },
    [] { return calls.clipboard; },
    [](const std::string& text) { calls.clipboard = text; },
};

}  // namespace

TEST_F(Input, TypedTextIsAFramesCommitsInOrderWithBadBytesReplaced) {
  PostText("ab");
  // The bracket cannot continue the sequence, so the lead byte alone becomes U+FFFD (EF BF BD) and
  // the bracket stays.
  PostText("\xC3(");  // a lead byte cut short
  PostText("日本");
  EXPECT_EQ(TypedText(), "ab\xEF\xBF\xBD(日本");
  PostText("late");  // mid-frame: the next frame's
  EXPECT_EQ(TypedText(), "ab\xEF\xBF\xBD(日本") << "one frame, one reading";
  NewInputFrame();
  EXPECT_EQ(TypedText(), "late");
  NewInputFrame();
  EXPECT_EQ(TypedText(), "") << "read once, then gone";
}

TEST_F(Input, ManyCommitsInOneFrameAreAllKeptInOrder) {
  std::string expected;
  for (int i = 0; i < 300; ++i) {
    // Mixes three-byte characters with single letters, so a piece lost, split or out of order
    // changes the result.
    const std::string piece = i % 3 == 0 ? "語" : std::string(1, static_cast<char>('a' + i % 26));
    PostText(piece);
    expected += piece;
  }
  EXPECT_EQ(TypedText(), expected);
}

TEST_F(Input, TheCompositionHoldsItsCursorAsABoundaryAndComposingCoversTheWholeFrame) {
  PostComposition("にほん", 2);
  EXPECT_EQ(Composition(), "にほん");
  // The cursor is posted in code points but read as a byte offset, and each of these characters
  // takes three bytes.
  EXPECT_EQ(CompositionCursor(), 6) << "two code points in: six bytes";
  EXPECT_TRUE(Composing());
  NewInputFrame();
  PostComposition("", 0);  // ended within the frame, as Escape ends it
  EXPECT_EQ(Composition(), "");
  EXPECT_TRUE(Composing()) << "it was under way when the frame's input began";
  NewInputFrame();
  EXPECT_FALSE(Composing());
  PostComposition("x\xFF", 9);
  NewInputFrame();
  EXPECT_EQ(Composition(), "x\xEF\xBF\xBD");
  // The text is 1 byte for x plus 3 for the replacement character, so a cursor of 9 stops at 4.
  EXPECT_EQ(CompositionCursor(), 4) << "a cursor past the end stops there";
  ResetInput();
  EXPECT_EQ(Composition(), "");
  EXPECT_FALSE(Composing());
}

TEST_F(Input, TheWindowSystemIsAskedOnlyForChangesAndTheClipboardComesInSanitized) {
  calls = {};
  // Set before the system is attached, so that attaching must pass on "off" and the count below
  // starts from a known wish.
  SetTextInput(false);
  SetTextSystem(&kRecording);
  EXPECT_EQ(calls.off, 1) << "the system starts from the program's wish";
  SetTextInput(true);
  SetTextInput(true);
  SetTextInputRect(1, 2, 3, 4);
  SetTextInputRect(1, 2, 3, 4);
  SetTextInput(false);
  EXPECT_EQ(calls.on, 1);
  // One from attaching and one from the last call; repeating a value already set makes no call.
  EXPECT_EQ(calls.off, 2);
  EXPECT_EQ(calls.rects, 2) << "one at the start, one for the change";
  EXPECT_EQ((TextInputRect()), (TextRect{1, 2, 3, 4}));
  EXPECT_EQ(ClipboardText(), "from the system \xEF\xBF\xBD");
  SetClipboardText("out\xC0");
  EXPECT_EQ(calls.clipboard, "out\xEF\xBF\xBD");
  SetTextSystem(nullptr);
  SetClipboardText("own");
  EXPECT_EQ(ClipboardText(), "own") << "without a window, the process's own";
  EXPECT_EQ(calls.clipboard, "out\xEF\xBF\xBD");
}

TEST_F(Input, TypingPlacesAreThoseOfTheFramePresentedLastAndAFrameKeepsItsFirstOnes) {
  NewInputFrame();
  // Two calls are needed: the first presents whatever was marked in the frame under way, the
  // second presents a frame with no marks.
  NewInputFrame();  // no places left from an earlier test's frames
  EXPECT_TRUE(TypingPlaces().empty());
  MarkTypingPlace(10, 20, 30, 40);
  EXPECT_TRUE(TypingPlaces().empty()) << "the frame being drawn is not presented yet";
  // With the mark above, this makes one more than kTypingPlaces. The last one is dropped, so the
  // final place kept is the one with x at kTypingPlaces - 1.
  for (int i = 1; i <= kTypingPlaces; ++i) MarkTypingPlace(i, 0, 1, 1);
  NewInputFrame();
  ASSERT_EQ(TypingPlaces().size(), static_cast<std::size_t>(kTypingPlaces));
  EXPECT_EQ(TypingPlaces().front(), (TextRect{10, 20, 30, 40}));
  EXPECT_EQ(TypingPlaces().back(), (TextRect{kTypingPlaces - 1, 0, 1, 1}));
  NewInputFrame();
  EXPECT_TRUE(TypingPlaces().empty()) << "a frame that drew no field has none";
}
