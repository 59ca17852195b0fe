// The check box in the Options program, frame by frame through the frame harness: its looks
// on screen, the frames a click takes, its hit area, and what it leaves to its window.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "Class/Interface/TInterface.h"
#include "Class/Interface/TUIButton.h"
#include "Class/Interface/TUIWindow.h"
#include "FrameHarness.h"
#include "Game.h"
#include "Options.h"
#include "Platform/Draw.h"
#include "Platform/Graphics.h"
#include "TUICheckBox.h"

using namespace Platform;

namespace {

// "Options" is at (362, 284), its client area at (368, 310): the boxes "Sound" (ticked),
// "Music" and "Full screen" at (380, 322), (380, 346) and (380, 370), 16 high, 62, 62 and 110
// wide; the button "OK" at (556, 442), 80 x 24.
class CheckBox : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.Start(&Options::Startup)) << GraphicsError();
    ASSERT_TRUE(program.Frame());  // the widgets take their places
  }
  static TUICheckBox* Box(int n) { return FrameHarness::Child<TUICheckBox>(Options::Window, n); }
  // Whether box n shows the look of its Checked at its place.
  ::testing::AssertionResult ShowsItsState(int n) const {
    const TUICheckBox* box = Box(n);
    if (!box) return ::testing::AssertionFailure() << "no box " << n;
    return program.Shows(box->Img[box->Checked], box->X, box->Y);
  }

  FrameHarness program;
};

TEST_F(CheckBox, BoxesShowTheLookOfTheirStateAtTheirPlaces) {
  const struct {
    int x, y, w, checked;
  } expected[] = {{380, 322, 62, 1}, {380, 346, 62, 0}, {380, 370, 110, 0}};
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(testing::Message() << "box " << n);
    const TUICheckBox* box = Box(n);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->X, expected[n].x);
    EXPECT_EQ(box->Y, expected[n].y);
    EXPECT_EQ(box->W, expected[n].w);
    EXPECT_EQ(box->Checked, expected[n].checked);
    EXPECT_TRUE(ShowsItsState(n));
  }
  // The two looks differ only by the tick, inside the box's frame.
  const TUICheckBox* box = Box(0);
  int differ = 0;
  for (int y = 0; y < box->H; ++y)
    for (int x = 0; x < box->W; ++x) {
      const bool same = ImageRgb(box->Img[0], x, y) == ImageRgb(box->Img[1], x, y) &&
                        ImageAlpha(box->Img[0], x, y) == ImageAlpha(box->Img[1], x, y);
      if (!same) {
        ++differ;
        EXPECT_TRUE(x > 0 && x < 15 && y > 0 && y < 15) << "(" << x << ", " << y << ")";
      }
    }
  EXPECT_GT(differ, 10) << "a tick of two strokes";
  EXPECT_EQ(ImageAlpha(box->Img[0], 0, 0), 0) << "clipped corner";
  EXPECT_EQ(ImageAlpha(box->Img[0], 17, 8), 0) << "between the box and the caption";
}

TEST_F(CheckBox, APressTicksInItsSecondFrameOnceHoweverLongItIsHeld) {
  program.Pointer(386, 352).Press();  // on "Music"
  ASSERT_TRUE(program.Frame());
  EXPECT_EQ(Box(1)->Checked, 0) << "the first frame of a press only records it";
  EXPECT_TRUE(ShowsItsState(1));
  ASSERT_TRUE(program.Frame());
  EXPECT_EQ(Box(1)->Checked, 1) << "hit in the second frame";
  EXPECT_TRUE(ShowsItsState(1)) << "and drawn ticked in that same frame";
  ASSERT_TRUE(program.Frames(3));
  ASSERT_TRUE(program.Pointer(600, 400).Frame());  // held and moved away
  EXPECT_EQ(Box(1)->Checked, 1) << "the box holds the pointer: no second toggle";
  ASSERT_TRUE(program.Release().Frame());
  EXPECT_EQ(Box(1)->Checked, 1);

  ASSERT_TRUE(program.Click(386, 352));
  EXPECT_EQ(Box(1)->Checked, 0);
  EXPECT_TRUE(ShowsItsState(1));
  EXPECT_EQ(Box(0)->Checked, 1) << "the other boxes keep theirs";
}

TEST_F(CheckBox, TheCaptionBelongsToTheHitAreaAndPastItLiesThePanel) {
  const struct {
    const char* where;
    int x, y, box;
    bool toggles;
  } cases[] = {
      {"box's clipped top-left corner", 380, 346, 1, true},
      {"caption's last column", 441, 352, 1, true},
      {"right of the caption", 442, 352, 1, false},
      {"above the box", 386, 345, 1, false},
      {"below the box, above the next", 386, 362, 1, false},
      {"long caption's last column", 489, 378, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const int before = Box(c.box)->Checked;
    ASSERT_TRUE(program.Click(c.x, c.y));
    EXPECT_EQ(Box(c.box)->Checked != before, c.toggles);
  }
}

TEST_F(CheckBox, SlidingOntoABoxWithTheButtonHeldTicksIt) {
  ASSERT_TRUE(program.PressAt(600, 400));  // the panel: raises, holds nothing
  ASSERT_TRUE(program.Pointer(390, 378).Frame());
  EXPECT_EQ(Box(2)->Checked, 1);
  ASSERT_TRUE(program.Release().Frame());
}

TEST_F(CheckBox, TheShellsButtonWorksBesideTheBoxes) {
  auto* ok = program.Child<TUIButton>(Options::Window, 0);
  ASSERT_NE(ok, nullptr);
  ASSERT_TRUE(program.Pointer(596, 454).Frames(2));
  EXPECT_TRUE(program.Shows(ok->Img[1], 556, 442)) << "hover";
  ASSERT_TRUE(program.PressAt(596, 454));
  ASSERT_TRUE(program.Frame());
  EXPECT_TRUE(program.Shows(ok->Img[2], 556, 442)) << "pressed";
}

TEST_F(CheckBox, DraggedWindowCarriesItsBoxesTranslucentThenOpaque) {
  const Rgb behind = program.At(700, 250);  // white: off the window
  ASSERT_TRUE(program.PressAt(400, 290));   // the title bar
  ASSERT_TRUE(program.Pointer(500, 200).Frame());
  const TUICheckBox* box = Box(0);
  ASSERT_EQ(box->X, 480);
  ASSERT_EQ(box->Y, 232);
  // A face pixel of the box, over the window's body at half opacity, over white.
  const Rgb body = ImageRgb(Options::Window->Img, 26, 40);
  const Rgb face = ImageRgb(box->Img[1], 8, 2);
  EXPECT_TRUE(Near(program.At(488, 234), Mix(face, Mix(body, behind)), 2)) << program.At(488, 234);
  ASSERT_TRUE(program.Release().Frame());
  EXPECT_TRUE(ShowsItsState(0)) << "opaque again";
}

TEST_F(CheckBox, DrawingLeavesTheDrawingStateAsItFoundIt) {
  // Start-up rendered the looks: the defaults are back.
  int r, g, b;
  GetColor(r, g, b);
  EXPECT_EQ(Rgb(r, g, b), Rgb(255, 255, 255));
  EXPECT_EQ(GetAlpha(), 1.0f);
  EXPECT_EQ(GetBlend(), MASKBLEND);
  // A frame draws the box inside a translucent window's state: it keeps it.
  SetBlend(ALPHABLEND);
  SetAlpha(0.5f);
  Box(1)->Update();
  GetColor(r, g, b);
  EXPECT_EQ(Rgb(r, g, b), Rgb(255, 255, 255));
  EXPECT_EQ(GetAlpha(), 0.5f);
  EXPECT_EQ(GetBlend(), ALPHABLEND);
  float x, y;
  GetOrigin(x, y);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  ResetDrawState();
  ASSERT_TRUE(program.Frame());  // what Update queued goes out with a frame, as it should
}

// The start-up of a program that forgot to put its kind on its list: the shell's kinds only.
bool StartupWithoutTheBoxOnTheList() {
  if (!Game::OpenShell()) return false;
  TInterface::Init();
  TUICheckBox::CreateGradient();
  Options::Window = TUIWindow::Create(362, 284, 300, 200, "Options", 0);
  TUICheckBox::Create(Options::Window, 12, 12, "Sound", 1);
  return true;
}

TEST(CheckBoxOffTheList, IsATestFailureThatNamesIt) {
  FrameHarness program;
  EXPECT_NONFATAL_FAILURE(program.Start(&StartupWithoutTheBoxOnTheList),
                          "TUICheckBox in window \"Options\" is of no widget kind");
  // And indeed the panel never draws it, nor does the hit test find it.
  const TUICheckBox* box = FrameHarness::Child<TUICheckBox>(Options::Window, 0);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(program.Frames(2));
  EXPECT_FALSE(program.Shows(box->Img[1], 380, 322));
  ASSERT_TRUE(program.Click(386, 328));
  EXPECT_EQ(box->Checked, 1);
}

}  // namespace
