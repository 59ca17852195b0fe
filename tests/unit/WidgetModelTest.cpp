// Widgets: shared gradients, creation, positions, the progress bar's click and the
// declared-only types.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

#include "Class/Interface/TUIButton.h"
#include "Class/Interface/TUIGraphObj.h"
#include "Class/Interface/TUILabel.h"
#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIProgBar.h"
#include "Class/Interface/TUITextArea.h"
#include "Class/Interface/TUITextInput.h"
#include "Class/Interface/TUITheme.h"
#include "Class/Interface/TUIWindow.h"
#include "Class/TMouse.h"
#include "Game.h"
#include "Global/Constants.h"
#include "LogicFixture.h"
#include "Platform/Input.h"

namespace {

using Platform::As;
using Platform::Ref;
using Platform::TImage;

using WidgetModel = LogicFixture;

// The grey of the image's column 0 at row y, or -1 when the pixel is not an opaque grey.
int GreyAt(const Ref<TImage>& image, int y) {
  const auto& p = image->Pixels();
  // Four bytes a pixel, and the row's start is y * 4 only because the gradients are one pixel
  // wide; for a wider image this would read along the first row. y must be below the image's
  // height.
  const std::size_t i = static_cast<std::size_t>(y) * 4;
  if (p[i] != p[i + 1] || p[i] != p[i + 2] || p[i + 3] != 255) return -1;
  return p[i];
}

// The pressed button has the shades of the normal one the other way round, so a mix-up of the two
// images in the array shows.
TEST_F(WidgetModel, GradientsAreTwoGreyPixelsBuiltByInit) {
  struct {
    const char* owner;
    Ref<TImage> image;
    int top, bottom;
  } cases[] = {
      {"window", TUIWindow::GradientImg, 255, 195},
      {"button normal", TUIButton::GradientImg[0], 255, 195},
      {"button pressed", TUIButton::GradientImg[1], 195, 255},
      {"progress bar", TUIProgBar::GradientImg, 255, 195},
      {"text input", TUITextInput::GradientImg, 255, 195},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.owner);
    ASSERT_NE(c.image, nullptr);
    EXPECT_EQ(c.image->Width(), 1);
    EXPECT_EQ(c.image->Height(), 2);
    EXPECT_EQ(GreyAt(c.image, 0), c.top);
    EXPECT_EQ(GreyAt(c.image, 1), c.bottom);
  }
}

TEST_F(WidgetModel, StateResetDropsEveryKindsSharedImages) {
  // Start-up does not build this gradient, so it is made here; otherwise its check below would
  // pass without the reset having dropped anything.
  TUITextArea::CreateGradient();
  Game::InitTypeState();
  const struct {
    const char* kind;
    const Ref<TImage>& image;
  } cases[] = {
      {"TUIWindow", TUIWindow::GradientImg},       {"TUIButton", TUIButton::GradientImg[0]},
      {"TUIButton", TUIButton::GradientImg[1]},    {"TUIProgBar", TUIProgBar::GradientImg},
      {"TUITextInput", TUITextInput::GradientImg}, {"TUITextArea", TUITextArea::GradientImg},
  };
  for (const auto& c : cases) EXPECT_EQ(c.image, nullptr) << c.kind << " kept its gradient";
}

TEST_F(WidgetModel, TextAreaGradientIsBuiltOnlyOnRequest) {
  // The image is static and outlives a test, so this also needs whatever an earlier test built to
  // have been dropped before this one starts.
  EXPECT_EQ(TUITextArea::GradientImg, nullptr);
  TUITextArea::CreateGradient();
  ASSERT_NE(TUITextArea::GradientImg, nullptr);
  EXPECT_EQ(GreyAt(TUITextArea::GradientImg, 0), 255);
  EXPECT_EQ(GreyAt(TUITextArea::GradientImg, 1), 195);
}

TEST_F(WidgetModel, ButtonCreateStoresItsArgumentsAndRendersThreeLooks) {
  auto window = TUIWindow::Create(100, 100, 300, 150, "w", 0);
  Ref<TUIButton> button = TUIButton::Create(window, 10, 12, 100, 20, "Click me!", 5);
  // The button is created with the window but hangs on the window's panel, which is also the list
  // it is added to.
  EXPECT_EQ(button->Parent, window->Panel.get());
  EXPECT_EQ(button->Text, "Click me!");
  // The given position goes to LX and LY, relative to the panel. X and Y, the place on screen,
  // stay 0 until an update of the panel works them out. Comparing arrays shows all eight values at
  // once when one is wrong.
  EXPECT_EQ((std::array<int, 8>{button->X, button->Y, button->W, button->H, button->LX, button->LY,
                                button->Flags, button->State}),
            (std::array<int, 8>{0, 0, 100, 20, 10, 12, 5, 0}));
  for (const Ref<TImage>& look : button->Img) {
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->Width(), 100);
    EXPECT_EQ(look->Height(), 20);
  }
  ASSERT_EQ(window->Panel->ChildList->Count(), 1u);
  EXPECT_EQ((*window->Panel->ChildList)[0], button);
}

TEST_F(WidgetModel, ProgressBarFlagsZeroShowBackgroundBorderAndText) {
  auto window = TUIWindow::Create(0, 0, 300, 200, "w", 0);
  struct {
    int given, stored;
  } cases[] = {{0, 7}, {UIPROGBAR_SLIDER, 8}, {UIPROGBAR_TEXT, 4}, {1, 1}, {-1, -1}};
  // Only a given 0 is replaced, by 7, the bits 1, 2 and 4 together; any other value is stored as
  // it is, even -1 with all its bits set.
  for (const auto& c : cases) {
    auto bar = TUIProgBar::Create(window, 5, 6, 100, 20, c.given);
    EXPECT_EQ(bar->Flags, c.stored) << c.given;
    EXPECT_EQ(bar->Progress, 50);
    EXPECT_EQ(bar->LX, 5);
    EXPECT_EQ(bar->LY, 6);
    EXPECT_EQ(bar->Parent, window->Panel.get());
    ASSERT_NE(bar->Img[0], nullptr);
    ASSERT_NE(bar->Img[1], nullptr);
    EXPECT_EQ(bar->Img[1]->Width(), 100);
  }
  // All the bars were added to the same panel, one for each row.
  EXPECT_EQ(window->Panel->ChildList->Count(), std::size(cases));
}

// The percentage is (offset - 1) * 100 / (width - 3), cut towards zero: at width 100, offset 50
// gives 4900 / 97 = 50.5, so 50. Offset 0 gives -1.03, so -1. At width 3 the divisor is zero, and
// the last two rows fix what comes out then.
TEST_F(WidgetModel, ProgressBarClickMapsTheInsideColumnsOntoPercent) {
  auto window = TUIWindow::Create(0, 0, 300, 200, "w", 0);
  auto bar = TUIProgBar::Create(window, 0, 0, 100, 20, 0);
  struct {
    int w, offset, progress;  // offset: pointer x minus the bar's X
  } cases[] = {
      {100, 2, 1},                      // leftmost clickable column: 1, not 0
      {100, 50, 50},                    // 49 / 97 = 50.5 %
      {100, 51, 51},   {100, 98, 100},  // rightmost clickable column
      {104, 2, 0},                      // wider than 103: the left edge reaches 0
      {104, 102, 100}, {20, 2, 5},      // 1 / 17
      {4, 2, 100},                      // the narrowest clickable bar has one column
      {100, 0, -1},     // outside the hit area the formula still applies: not clamped
      {3, 1, 0},        // too narrow to be hit: 0 / 0 gives 0 ...
      {3, 2, INT_MAX},  // ... and 1 / 0 saturates instead of being undefined
  };
  for (const auto& c : cases) {
    bar->W = c.w;
    bar->X = 40;
    // OnClick takes the column from the pointer, so the pointer has to be posted first. Calling
    // OnClick directly passes by the hit test, which is how columns outside the clickable area can
    // be tried. X is not 0, so forgetting to subtract it would show.
    Platform::PostPointer(bar->X + c.offset, 0);
    bar->OnClick();
    EXPECT_EQ(bar->Progress, c.progress) << "width " << c.w << " offset " << c.offset;
  }
}

TEST_F(WidgetModel, TextInputStoresItsArgumentsAndHoldsNoText) {
  auto window = TUIWindow::Create(0, 0, 300, 200, "w", 0);
  auto input = TUITextInput::Create(window, 10, 200, 200, 20, 3);
  EXPECT_EQ(input->Parent, window->Panel.get());
  EXPECT_EQ((std::array<int, 5>{input->LX, input->LY, input->W, input->H, input->Flags}),
            (std::array<int, 5>{10, 200, 200, 20, 3}));
  // A new input has no text object at all, which is not the same as an empty text, so code that
  // reads Text has to allow for null.
  EXPECT_EQ(input->Text, nullptr);
  ASSERT_NE(input->Img, nullptr);
  EXPECT_EQ(input->Img->Width(), 200);
  EXPECT_EQ(input->Img->Height(), 20);
  EXPECT_EQ((*window->Panel->ChildList)[0], input);
}

TEST_F(WidgetModel, TextAreaCreateReturnsNullAndAddsNothing) {
  auto window = TUIWindow::Create(0, 0, 300, 200, "w", 0);
  // With one child already there, a count of 1 at the end shows that the refused text area neither
  // added an entry nor disturbed the list.
  window->AddButton(1, 1, 10, 10, "b", 0);
  EXPECT_EQ(TUITextArea::Create(window, 10, 10, 100, 50, UITEXTAREA_EDITABLE), nullptr);
  EXPECT_EQ(window->Panel->ChildList->Count(), 1u);
}

TEST_F(WidgetModel, PanelPlacesWidgetsFromTheWindowAndSkipsOtherTypes) {
  auto window = TUIWindow::Create(100, 100, 300, 150, "w", UIWINDOW_BODY);  // client (6, 6)
  auto graph = std::make_shared<TUIGraphObj>();
  auto label = std::make_shared<TUILabel>();
  auto area = std::make_shared<TUITextArea>();
  // The order of adding fixes the indices used below: five entries by hand, 0 to 4, then the
  // button at 5, the progress bar at 6 and the text input at 7. The null entry and the theme must
  // be passed over without stopping the widgets behind them from being placed.
  Platform::ListAddLast(window->Panel->ChildList, graph);
  Platform::ListAddLast(window->Panel->ChildList, label);
  Platform::ListAddLast(window->Panel->ChildList, area);
  Platform::ListAddLast(window->Panel->ChildList, std::make_shared<TUITheme>());
  Platform::ListAddLast(window->Panel->ChildList, nullptr);
  window->AddButton(10, 20, 50, 20, "b", 0);
  window->AddProgBar(30, 40, 50, 20, 0);
  window->AddTextInput(50, 60, 50, 20, 0);
  window->Panel->LX = 3;  // a panel offset inside the client area adds to every widget
  window->Panel->LY = 4;

  // Positions on screen are worked out in this step. The panel's X is the window's 100 plus 6 for
  // the client area plus its own 3, which is 109, and its Y is 100 + 6 + 4 = 110. The button's own
  // 10 and 20 then give 119 and 130.
  Step(0, 0, false);
  EXPECT_EQ(window->Panel->X, 109);
  EXPECT_EQ(window->Panel->Y, 110);
  EXPECT_EQ(Child<TUIButton>(window, 5)->X, 119);
  EXPECT_EQ(Child<TUIButton>(window, 5)->Y, 130);
  EXPECT_EQ(Child<TUIProgBar>(window, 6)->X, 139);
  EXPECT_EQ(Child<TUIProgBar>(window, 6)->Y, 150);
  EXPECT_EQ(Child<TUITextInput>(window, 7)->X, 159);
  EXPECT_EQ(Child<TUITextInput>(window, 7)->Y, 170);
  EXPECT_EQ(graph->X, 0) << "a graphic object is never updated";

  graph->X = 112;  // even where it lies, the pointer finds the panel, not the object
  graph->Y = 200;
  graph->W = graph->H = 20;
  // The point lies inside the object's square, which runs from (112, 200) for 20 pixels each way,
  // and inside the panel as well, so the result tells which of the two is found.
  Platform::PostPointer(115, 205);
  EXPECT_EQ(TMouse::CheckUICol(), window->Panel);
}

}  // namespace
