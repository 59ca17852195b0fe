// Widget looks through the real renderer: button states, progress bar fill and text, text
// field, each drawn over a known background so that transparent corners show it.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "Class/Interface/TUIButton.h"
#include "Class/Interface/TUIProgBar.h"
#include "Class/Interface/TUITextInput.h"
#include "Global/Constants.h"
#include "InterfaceRenderFixture.h"
#include "Platform/Draw.h"

using namespace Platform;

namespace {

// Draws buttons, progress bars and text fields in a host window that shows nothing of its own,
// then compares the frame pixel by pixel with a picture worked out from each widget's size, text
// and state. The fixture makes the host before each test; a test adds widgets to it, sets their
// fields directly where needed, renders with DrawWindowsOver and reads the pixels back.
// Differences are gathered in a Mismatches object per look, so a wrong one is reported once with
// its details and not once per pixel.
const Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kBackground{40, 90, 30};

bool Corner(int x, int y, int w, int h) { return (x == 0 || x == w - 1) && (y == 0 || y == h - 1); }
bool Border(int x, int y, int w, int h) { return x == 0 || y == 0 || x == w - 1 || y == h - 1; }

// The grey of row `row` when the W x H gradient look is squeezed into `toH` rows.
double SqueezedGrey(int row, int fromH, int toH) {
  // Rows are sampled at their centres: the middle of the target row is scaled to the source and
  // moved back by half a row. For row 9 of 18 taken from 20 rows, s is 9.5 * 20 / 18 - 0.5 =
  // 10.06, so the result is about 94% of row 10 and 6% of row 11.
  const double s = (row + 0.5) * fromH / toH - 0.5;
  // If the look were stretched instead, s would be below 0 for the first row; this limit and the
  // clamp of f then give row 0's grey unmixed.
  const int r0 = std::max(0, static_cast<int>(std::floor(s)));
  const int r1 = std::min(fromH - 1, r0 + 1);
  const double f = std::clamp(s - r0, 0.0, 1.0);
  return ShadeGrey(r0, fromH) * (1 - f) + ShadeGrey(r1, fromH) * f;
}

}  // namespace

class WidgetLooks : public InterfaceRenderTest {
 protected:
  void SetUp() override {
    InterfaceRenderTest::SetUp();
    // Neither body nor title bar: the widgets lie straight on the background, at the
    // window's position plus their offsets.
    host = TUIWindow::Create(100, 100, 600, 500, "", UIWINDOW_BACKGROUND);
  }
  Ref<TUIWindow> host;
};

TEST_F(WidgetLooks, ButtonLooksHaveTheirFaceCaptionFrameAndClearCorners) {
  struct Look {
    int state;
    Rgb face;
    bool inverted;  // dark end at the top
    Rgb caption;
  };
  const Look looks[] = {
      {0, {147, 172, 206}, false, {205, 217, 233}},
      {1, {207, 218, 233}, false, {255, 255, 255}},
      {2, {55, 55, 110}, true, {131, 159, 199}},
  };
  struct Button {
    int w, h;
    std::string caption;
  };
  const Button buttons[] = {
      {120, 40, "Click me!"},
      {100, 20, "Click me!"},           // the demonstration size: the rim meets the bottom frame
      {60, 20, "Click me! Click me!"},  // cut at both sides
      {50, 16, ""},
  };
  int top = 10;
  for (const Button& b : buttons) {
    host->AddButton(20, top, b.w, b.h, b.caption, 0);
    top += b.h + 10;
  }

  for (std::size_t i = 0; i < std::size(buttons); ++i) {
    const Button& b = buttons[i];
    TUIButton* button = Child<TUIButton>(host, i);
    ASSERT_TRUE(button);
    // DrawOutlinedText(Text, W / 2, H / 2 + 4, 3) puts the text's top-left here.
    const int tx = b.w / 2 - (TextWidth(b.caption) + 2) / 2, ty = b.h / 2 + 4 - 9;
    // The text position is the same for all three looks. A caption wider than its button makes tx
    // negative, so column 0 already falls inside the text, which is how the cut at the left is
    // expected. For a 20-row button ty is 10 + 4 - 9 = 5.
    for (const Look& look : looks) {
      SCOPED_TRACE(testing::Message()
                   << b.w << " x " << b.h << " '" << b.caption << "' state " << look.state);
      button->State = look.state;
      const Ref<TPixmap> frame = DrawWindowsOver(kBackground);
      // 100 for the host plus the 20 given to AddButton.
      ASSERT_EQ(button->X, 120);
      Mismatches m;
      for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x) {
          const Rgb got = PixelOf(frame, button->X + x, button->Y + y);
          // The order of these tests is the order of precedence. Corners satisfy Border too, so
          // they must be taken first; glyphs come before rim and frame, so where a cut caption
          // reaches the edge column its own colour is expected there, not black.
          if (Corner(x, y, b.w, b.h)) {
            m.Colour(x, y, got, kBackground);
          } else if (GlyphAt(b.caption, x - tx, y - ty)) {
            m.Colour(x, y, got, look.caption);
          } else if (RimAt(b.caption, x - tx, y - ty) || Border(x, y, b.w, b.h)) {
            m.Colour(x, y, got, kBlack);
          } else {
            const int grey = ShadeGrey(y, b.h);
            // 450 - grey mirrors the shading about 225, turning a grey of 200 into 250, so light
            // and dark ends change places under the same tint.
            m.Colour(x, y, got, Tinted(look.face, look.inverted ? 450 - grey : grey), 2);
          }
        }
      EXPECT_EQ(m.Count(), 0) << m.Details();
      // Nothing beside the button.
      for (int y = 0; y < b.h; ++y) {
        // A caption drawn past the button's sides would show in these two columns.
        EXPECT_EQ(PixelOf(frame, button->X - 1, button->Y + y), kBackground);
        EXPECT_EQ(PixelOf(frame, button->X + b.w, button->Y + y), kBackground);
      }
    }
    // Back to the first look, so the frames for the following buttons are not drawn with this one
    // left in state 2.
    button->State = 0;
  }
}

TEST_F(WidgetLooks, ButtonWithAStateOutsideTheThreeLooksIsNotDrawn) {
  host->AddButton(20, 10, 100, 20, "Click me!", 0);
  TUIButton* button = Child<TUIButton>(host, 0);
  // The nearest values above and below the valid states 0 to 2.
  for (int state : {3, -1}) {
    button->State = state;
    const Ref<TPixmap> frame = DrawWindowsOver(kBackground);
    Mismatches m;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 100; ++x) m.Colour(x, y, PixelOf(frame, 120 + x, 110 + y), kBackground);
    EXPECT_EQ(m.Count(), 0) << "state " << state << m.Details();
  }
}

TEST_F(WidgetLooks, ProgressBarShowsItsFillAndOptionalTextOverAFramedBackground) {
  const Rgb backTint{112, 146, 190}, fillTint{181, 198, 221};
  struct Case {
    int progress, flags;
    bool text;
  };
  const Case cases[] = {
      {0, 0, true},
      {50, 0, true},
      {100, 0, true},
      {0, UIPROGBAR_SLIDER, false},
      {50, UIPROGBAR_SLIDER, false},
      {100, UIPROGBAR_SLIDER, false},
  };
  const int W = 100, H = 20;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Tops are 30 apart (10, 40, up to 160) for bars 20 high, so they do not overlap and one frame
    // serves all the cases.
    host->AddProgBar(20, 10 + 30 * static_cast<int>(i), W, H, cases[i].flags);
    Child<TUIProgBar>(host, i)->Progress = cases[i].progress;
  }
  const Ref<TPixmap> frame = DrawWindowsOver(kBackground);

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(testing::Message() << c.progress << "% flags " << c.flags);
    const TUIProgBar* bar = Child<TUIProgBar>(host, i);
    ASSERT_EQ(bar->X, 120);
    // The fill covers W - 2 times the fraction of columns from X + 1, rows 1 to H - 2.
    const int fillW = (W - 2) * c.progress / 100;
    const std::string text = std::to_string(c.progress) + "%";
    const int tx = W / 2 - (TextWidth(text) + 2) / 2, ty = 2 + H / 2 - 9;
    Mismatches m;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const Rgb got = PixelOf(frame, bar->X + x, bar->Y + y);
        if (Corner(x, y, W, H)) {
          m.Colour(x, y, got, kBackground);
        } else if (c.text && GlyphAt(text, x - tx, y - ty)) {
          m.Colour(x, y, got, kWhite);
        } else if ((c.text && RimAt(text, x - tx, y - ty)) || Border(x, y, W, H)) {
          m.Colour(x, y, got, kBlack);
        } else if (x <= fillW) {
          // At 50% fillW is 98 * 50 / 100 = 49, so columns 1 to 49 come here; at 0% none do, as
          // column 0 was taken as border. The fill has 18 rows and starts at row 1, hence y - 1
          // and H - 2.
          const int grey = static_cast<int>(std::lround(SqueezedGrey(y - 1, H, H - 2)));
          m.Colour(x, y, got, Tinted(fillTint, grey), 2);
        } else {
          m.Colour(x, y, got, Tinted(backTint, ShadeGrey(y, H)), 2);
        }
      }
    EXPECT_EQ(m.Count(), 0) << m.Details();
  }
}

TEST_F(WidgetLooks, TextFieldIsAFramedGradientWithClearCorners) {
  const Rgb face{181, 198, 221};
  struct Size {
    int w, h;
  };
  // 3 x 3 is the smallest size with an interior: four clear corners, four black border pixels and
  // one shaded pixel at (1, 1).
  const Size sizes[] = {{200, 20}, {40, 60}, {3, 3}};
  int top = 10;
  for (const Size& s : sizes) {
    host->AddTextInput(20, top, s.w, s.h, 0);
    top += s.h + 10;
  }
  const Ref<TPixmap> frame = DrawWindowsOver(kBackground);
  for (std::size_t i = 0; i < std::size(sizes); ++i) {
    const Size& s = sizes[i];
    SCOPED_TRACE(testing::Message() << s.w << " x " << s.h);
    const TUITextInput* input = Child<TUITextInput>(host, i);
    ASSERT_EQ(input->X, 120);
    Mismatches m;
    for (int y = 0; y < s.h; ++y)
      for (int x = 0; x < s.w; ++x) {
        const Rgb got = PixelOf(frame, input->X + x, input->Y + y);
        if (Corner(x, y, s.w, s.h))
          m.Colour(x, y, got, kBackground);
        else if (Border(x, y, s.w, s.h))
          m.Colour(x, y, got, kBlack);
        else
          m.Colour(x, y, got, Tinted(face, ShadeGrey(y, s.h)), 2);
      }
    EXPECT_EQ(m.Count(), 0) << m.Details();
  }
}
