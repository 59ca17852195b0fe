// The label, text box and gauge kinds through the real renderer: each drawn over a known
// background, inside its place and cut at its edges, with the rest of the picture untouched.
#include <algorithm>
#include <string>
#include <vector>

#include "Class/Interface/TUIGauge.h"
#include "Class/Interface/TUIKinds.h"
#include "Class/Interface/TUITextBox.h"
#include "Class/Interface/TUITextLine.h"
#include "Global/Constants.h"
#include "InterfaceRenderFixture.h"
#include "Platform/Draw.h"
#include "Platform/Graphics.h"

using namespace Platform;

namespace {

using WordKinds = TUIKinds::With<TUITextLine, TUITextBox, TUIGauge>;

const Rgb kBackground{40, 90, 30};

// Text at a place: its first cell's top-left.
struct Placed {
  std::string text;
  int x, y;
};

// Checks the rectangle `area` grown by a margin: inside `cut`, the pixels of each placed
// text are `ink` and all others the background; outside `cut` everything is background.
std::string TextPictureDifference(const Ref<TPixmap>& frame, const UIRect& area, const UIRect& cut,
                                  const std::vector<Placed>& texts, const Rgb& ink) {
  constexpr int kMargin = 12;
  Mismatches mismatches;
  for (int y = area.Y - kMargin; y < area.Y + area.H + kMargin; ++y)
    for (int x = area.X - kMargin; x < area.X + area.W + kMargin; ++x) {
      const bool inside = x >= cut.X && x < cut.X + cut.W && y >= cut.Y && y < cut.Y + cut.H;
      bool glyph = false;
      for (const Placed& t : texts) glyph = glyph || GlyphAt(t.text, x - t.x, y - t.y);
      mismatches.Colour(x, y, PixelOf(frame, x, y), inside && glyph ? ink : kBackground);
    }
  return mismatches.Details();
}

class TextWidgetLooks : public InterfaceRenderTest {
 protected:
  void SetUp() override {
    before = UIDispatch::Active;
    UIDispatch::Active = &DispatchFor<WordKinds>;
    InterfaceRenderTest::SetUp();
    if (HasFatalFailure()) return;
    // Neither body nor title bar: the widgets lie straight on the background, at the
    // window's position plus their offsets.
    host = TUIWindow::Create(100, 100, 600, 500, "", UIWINDOW_BACKGROUND);
  }
  void TearDown() override {
    InterfaceRenderTest::TearDown();
    UIDispatch::Active = before;
  }
  Ref<TUIWindow> host;
  const UIDispatch* before = nullptr;
};

TEST_F(TextWidgetLooks, LabelsAlignTheirTextAndCutItAtTheirPlace) {
  const struct {
    const char* name;
    std::string text;
    UIAlign align;
    int w;
    int textX;  // from the label's left edge
  } cases[] = {
      {"left", "Hello", UIAlign::Left, 80, 0},
      {"centred", "Hello", UIAlign::Centre, 80, 20},
      {"right", "Hello", UIAlign::Right, 80, 40},
      {"too long, left: cut at the right", "ABCDEFGHIJKL", UIAlign::Left, 44, 0},
      {"too long, right: cut at the left", "ABCDEFGHIJKL", UIAlign::Right, 44, -52},
      {"too long, centred: cut at both ends", "ABCDEFGHIJKL", UIAlign::Centre, 44, -26},
  };
  const Rgb ink{250, 220, 10};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host->Panel->ChildList->Clear();
    auto label = TUITextLine::Create(host, 30, 40, c.w, 20, c.text, c.align);
    label->Color = {ink.r, ink.g, ink.b};
    const Ref<TPixmap> frame = DrawWindowsOver(kBackground);
    // Centred in its 20 rows: the text's cells start 2 rows down.
    const UIRect place{130, 140, c.w, 20};
    EXPECT_EQ(TextPictureDifference(frame, place, place, {{c.text, 130 + c.textX, 142}}, ink), "");
  }
}

TEST_F(TextWidgetLooks, DrawingLeavesTheCallersClipAndCutsWithinIt) {
  auto label = TUITextLine::Create(host, 30, 40, 120, 16, "ABCDEFGHIJKLMNO", UIAlign::Left);
  label->Color = {255, 255, 255};
  SetClsColor(kBackground.r, kBackground.g, kBackground.b);
  Cls();
  SetClip(0, 0, 170, 768);  // through the label's middle
  TUIWindow::UpdateAll();
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(GetClip(x, y, w, h)) << "the caller's clip is back";
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(w, 170);
  EXPECT_EQ(h, 768);
  NoClip();
  const Ref<TPixmap> frame = Frame();
  SetClsColor(255, 255, 255);
  EXPECT_EQ(TextPictureDifference(frame, {130, 140, 120, 16}, {130, 140, 40, 16},
                                  {{"ABCDEFGHIJKLMNO", 130, 140}}, {255, 255, 255}),
            "");
  // Without a clip before, none after.
  DrawWindowsOver(kBackground);
  EXPECT_FALSE(GetClip(x, y, w, h));
}

TEST_F(TextWidgetLooks, TextBoxesShowTheirWrappedRowsInViewCutAtTopAndBottom) {
  auto box = TUITextBox::Create(host, 30, 40, 80, 40);  // at (130, 140), 2.5 rows high
  box->Color = {255, 255, 255};
  box->AddLine("alpha beta gamma");  // "alpha beta" fits 80 pixels, "gamma" goes on
  for (int i = 1; i < 8; ++i) box->AddLine("line " + std::to_string(i));
  const UIRect place{130, 140, 80, 40};
  const Rgb ink{255, 255, 255};

  // At the top: three rows, the third cut after 8 of its 16 rows.
  Ref<TPixmap> frame = DrawWindowsOver(kBackground);
  EXPECT_EQ(TextPictureDifference(
                frame, place, place,
                {{"alpha beta", 130, 140}, {"gamma", 130, 156}, {"line 1", 130, 172}}, ink),
            "");

  // Following: the newest row at the bottom, the top one cut to its lower half.
  box->Follow(true);
  frame = DrawWindowsOver(kBackground);
  EXPECT_EQ(TextPictureDifference(
                frame, place, place,
                {{"line 5", 130, 132}, {"line 6", 130, 148}, {"line 7", 130, 164}}, ink),
            "");

  // Scrolled up a row and narrowed: rewrapped, the view within the new rows.
  box->ScrollBy(-1);
  box->W = 48;
  frame = DrawWindowsOver(kBackground);
  EXPECT_EQ(box->RowText(0), "alpha");
  EXPECT_EQ(TextPictureDifference(
                frame, {130, 140, 80, 40}, {130, 140, 48, 40},
                {{"line 3", 130, 132}, {"line 4", 130, 148}, {"line 5", 130, 164}}, ink),
            "");
}

TEST_F(TextWidgetLooks, GaugesFillInProportionClampedWithTheirTextOver) {
  const Rgb back = Tinted({112, 146, 190}, 255), fill = Tinted({181, 198, 221}, 255);
  const struct {
    const char* name;
    int value;
    int filled;  // columns of the 100-column inside
  } cases[] = {
      {"empty", 0, 0},           {"at a value", 37, 37},
      {"full", 100, 100},        {"clamped above", 180, 100},
      {"clamped below", -20, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host->Panel->ChildList->Clear();
    auto gauge = TUIGauge::Create(host, 30, 40, 102, 24, 0, 100, c.value);
    const Ref<TPixmap> frame = DrawWindowsOver(kBackground);
    Mismatches mismatches;
    // The top rows of the gradient are at full light: fill and back show their own colours.
    for (int x = 129; x < 234; ++x) {
      const bool frameColumn = x == 130 || x == 231;
      const Rgb want = x < 130 || x > 231   ? kBackground
                       : frameColumn        ? Rgb{0, 0, 0}
                       : x - 131 < c.filled ? fill
                                            : back;
      mismatches.Colour(x, 142, PixelOf(frame, x, 142), want, DriverRounding());
    }
    for (int x = 130; x < 232; ++x) {
      mismatches.Colour(x, 140, PixelOf(frame, x, 140), {0, 0, 0});  // the frame's top
      mismatches.Colour(x, 163, PixelOf(frame, x, 163), {0, 0, 0});  // and bottom
      mismatches.Colour(x, 139, PixelOf(frame, x, 139), kBackground);
      mismatches.Colour(x, 164, PixelOf(frame, x, 164), kBackground);
    }
    EXPECT_EQ(mismatches.Details(), "");
  }

  // Text over it: centred, in its colour, inside a black outline.
  host->Panel->ChildList->Clear();
  auto gauge = TUIGauge::Create(host, 30, 40, 102, 24, 0, 100, 50);
  gauge->Text = "HP 50";
  gauge->TextColor = {255, 255, 0};
  const Ref<TPixmap> frame = DrawWindowsOver(kBackground);
  Mismatches mismatches;
  const int tx = 130 + (102 - 40) / 2, ty = 140 + (24 - 16) / 2;
  for (int y = ty - 1; y <= ty + 16; ++y)
    for (int x = tx - 1; x <= tx + 40; ++x) {
      if (GlyphAt(gauge->Text, x - tx, y - ty))
        mismatches.Colour(x, y, PixelOf(frame, x, y), {255, 255, 0});
      else if (RimAt(gauge->Text, x - tx, y - ty))
        mismatches.Colour(x, y, PixelOf(frame, x, y), {0, 0, 0});
    }
  EXPECT_EQ(mismatches.Details(), "");
}

}  // namespace
