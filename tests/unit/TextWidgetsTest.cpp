// The model behind the label, text box and gauge kinds: the gauge's value kept within its
// range, the text box's scrolling and following, its cap on lines and its rewrapping.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "Class/Interface/TUIGauge.h"
#include "Class/Interface/TUITextBox.h"

namespace {

// The fill has two pixels less than the widget's width to work with, and takes the value's share
// of the range: 30 in 0 to 100 at width 52 is 30 * 50 / 100 = 15. The span from INT_MIN to INT_MAX
// is 2^32 - 1, too large for an int, so the arithmetic needs a wider type.
TEST(Gauge, ValueStaysWithinItsRangeAndTheFillFollowsIt) {
  const struct {
    const char* name;
    int min, max, value, w;
    int shownMin, shownMax, shown, fill;
  } cases[] = {
      {"inside the range", 0, 100, 40, 102, 0, 100, 40, 40},
      {"below is the minimum", 0, 100, -5, 102, 0, 100, 0, 0},
      {"above is the maximum", 0, 100, 250, 102, 0, 100, 100, 100},
      {"a range given backwards is turned round", 100, 0, 30, 52, 0, 100, 30, 15},
      {"a range off zero", -50, 50, 0, 202, -50, 50, 0, 100},
      {"a range of one value shows full", 7, 7, 3, 12, 7, 7, 7, 10},
      {"the whole Int range does not overflow", INT_MIN, INT_MAX, INT_MAX, 1002, INT_MIN, INT_MAX,
       INT_MAX, 1000},
      {"the fill rounds down", 0, 3, 1, 12, 0, 3, 1, 3},
      {"too narrow for an inside", 0, 10, 10, 2, 0, 10, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TUIGauge gauge;
    gauge.W = c.w;
    // Set before the value, so that the value is held to this row's range and not to the one a new
    // gauge starts with.
    gauge.SetRange(c.min, c.max);
    gauge.SetValue(c.value);
    EXPECT_EQ(gauge.Min(), c.shownMin);
    EXPECT_EQ(gauge.Max(), c.shownMax);
    EXPECT_EQ(gauge.Value(), c.shown);
    EXPECT_EQ(gauge.FillWidth(), c.fill);
  }
  // A new range clamps the value already there.
  TUIGauge gauge;
  gauge.SetRange(0, 100);
  gauge.SetValue(90);
  gauge.SetRange(0, 50);
  EXPECT_EQ(gauge.Value(), 50);
  // The value is now 50 from the range before, below the new minimum, so it is lifted to 60.
  gauge.SetRange(60, 80);
  EXPECT_EQ(gauge.Value(), 60);
}

// A box 10 characters wide and two and a half rows high.
std::shared_ptr<TUITextBox> Box(int lines) {
  auto box = std::make_shared<TUITextBox>();
  box->W = 80;
  box->H = 40;
  // Each such line is well under 10 characters and takes exactly one row, so here lines and rows
  // count the same.
  for (int i = 0; i < lines; ++i) box->AddLine("line " + std::to_string(i));
  return box;
}

// The steps share one box, so each starts from the state the one before left, and their order
// matters. The furthest scroll is rows * 16 - 40 pixels: 136 for 11 rows, then 16 more for each
// added line, up to 200 for 15.
TEST(TextBox, ScrollsWithinItsRowsAndFollowsTheNewestUntilScrolledUp) {
  enum Act { Add, ScrollRows, FollowOn, FollowOff };
  const struct {
    const char* name;
    Act act;
    // Counted in rows of 16 pixels, positive towards the newest line.
    int rows;  // for ScrollRows
    int scroll, maxScroll;
    bool following;
  } steps[] = {
      // Eleven rows of 16 in 40 pixels: 136 pixels of them lie outside.
      {"not following: the view stays at the top", Add, 0, 0, 136, false},
      {"scrolled down a row", ScrollRows, 1, 16, 136, false},
      {"not past the newest", ScrollRows, 100, 136, 136, false},
      {"nor past the oldest", ScrollRows, -100, 0, 136, false},
      {"following goes to the newest at once", FollowOn, 0, 136, 136, true},
      {"and stays there as lines come", Add, 0, 152, 152, true},
      {"scrolling up stops following", ScrollRows, -1, 136, 152, false},
      {"a new line leaves the view where it is", Add, 0, 136, 168, false},
      {"back at the bottom follows again", ScrollRows, 5, 168, 168, true},
      {"so the next line is shown", Add, 0, 184, 184, true},
      {"not following any more stays put", FollowOff, 0, 184, 184, false},
      {"and the next line is below the view", Add, 0, 184, 200, false},
  };
  auto box = Box(10);
  int added = 10;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    switch (s.act) {
      case Add:
        box->AddLine("line " + std::to_string(added++));
        break;
      case ScrollRows:
        box->ScrollBy(s.rows);
        break;
      case FollowOn:
        box->Follow(true);
        break;
      case FollowOff:
        box->Follow(false);
        break;
    }
    EXPECT_EQ(box->Scroll(), s.scroll);
    EXPECT_EQ(box->MaxScroll(), s.maxScroll);
    EXPECT_EQ(box->Following(), s.following);
  }
}

// At 8 pixels a character, 80 pixels hold 10: "aaaa bbbb" takes 9, and "cccc" no longer fits
// beside it.
TEST(TextBox, RowsFitTheWidthAndAreRewrappedWhenItChanges) {
  auto box = Box(0);
  box->AddLine("aaaa bbbb cccc");
  box->AddLine("one\ntwo");
  ASSERT_EQ(box->RowCount(), 4);
  EXPECT_EQ(box->RowText(0), "aaaa bbbb");
  EXPECT_EQ(box->RowText(1), "cccc");
  EXPECT_EQ(box->RowText(2), "one");
  EXPECT_EQ(box->RowText(3), "two");
  // Only the field is set and nothing tells the box, so it has to notice the new width when its
  // rows are next asked for. Five characters a row now split the first line into three rows, five
  // rows in all.
  box->W = 40;
  ASSERT_EQ(box->RowCount(), 5);
  EXPECT_EQ(box->RowText(0), "aaaa");
  EXPECT_EQ(box->RowText(2), "cccc");
  box->AddLine("dd ee ff");  // wrapped at the new width alone
  ASSERT_EQ(box->RowCount(), 7);
  EXPECT_EQ(box->RowText(5), "dd ee");
  EXPECT_EQ(box->RowText(6), "ff");

  box->Clear();
  EXPECT_EQ(box->LineCount(), 0);
  EXPECT_EQ(box->RowCount(), 0);
  EXPECT_EQ(box->Scroll(), 0);
  box->AddLine("again");
  ASSERT_EQ(box->RowCount(), 1);
  EXPECT_EQ(box->RowText(0), "again");
}

TEST(TextBox, KeepsAtMostItsCapOfLinesDroppingTheOldest) {
  auto box = Box(0);
  EXPECT_EQ(box->MaxLines(), TUITextBox::DefaultMaxLines);
  // The texts are the running numbers, so the first line kept tells how many were dropped: five
  // too many, 0 to 4, leave "5" at the front.
  for (int i = 0; i < TUITextBox::DefaultMaxLines + 5; ++i) box->AddLine(std::to_string(i));
  EXPECT_EQ(box->LineCount(), TUITextBox::DefaultMaxLines);
  EXPECT_EQ(box->Line(0), "5");
  EXPECT_EQ(box->RowCount(), TUITextBox::DefaultMaxLines) << "the dropped lines' rows went too";

  box->SetMaxLines(3);  // lowering the cap drops at once
  ASSERT_EQ(box->LineCount(), 3);
  // The last number added is the default cap plus 4, so the newest three begin at plus 2.
  EXPECT_EQ(box->Line(0), std::to_string(TUITextBox::DefaultMaxLines + 2));
  EXPECT_EQ(box->RowText(0), box->Line(0));
  // A cap of zero is raised to one, so the box still keeps a line.
  box->SetMaxLines(0);
  EXPECT_EQ(box->MaxLines(), 1);
  EXPECT_EQ(box->LineCount(), 1);
}

TEST(TextBox, DroppingOldLinesKeepsTheViewOnTheRowsItShows) {
  auto box = Box(0);
  box->SetMaxLines(5);
  box->AddLine("zero\nzero b");  // two rows
  for (int i = 1; i < 5; ++i) box->AddLine("line " + std::to_string(i));
  box->ScrollBy(3);
  ASSERT_EQ(box->RowText(box->Scroll() / TUITextBox::RowHeight), "line 2");
  box->AddLine("line 5");  // drops "zero", two rows above the view
  EXPECT_EQ(box->Line(0), "line 1");
  // The dropped line had two rows, so the scroll goes back by 32 pixels, from 48 to 16, and the
  // same text stays in view.
  EXPECT_EQ(box->Scroll(), 16);
  EXPECT_EQ(box->RowText(box->Scroll() / TUITextBox::RowHeight), "line 2");
  // A view on a row that goes moves to the oldest row kept.
  box->ScrollBy(1);
  ASSERT_EQ(box->RowText(box->Scroll() / TUITextBox::RowHeight), "line 3");
  box->SetMaxLines(2);
  // Three rows go, 48 pixels, but the view stood at only 32, so it stops at 0 instead of going
  // negative.
  EXPECT_EQ(box->Scroll(), 0);
  EXPECT_EQ(box->RowText(0), "line 4");
}

}  // namespace
