// The program as a user starts and ends it: its window, its ways out, and the picture that
// start-up leaves on the screen ("Test Window" at (100, 100), "BIG WINDOW!" at (200, 200)
// in front of it, on white).
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <ostream>
#include <string>

#include "Palette.h"
#include "Session.h"
#include "StartupFailure.h"

namespace e2e {
namespace {

// Each test here starts its own Session, so the window looked at is a fresh one that no earlier
// input has moved or changed.
TEST(Program, OpensA1024x768WindowNamedVarnelInTheMiddleOfTheScreen) {
  Session session;
  EXPECT_EQ(session.WindowName(), "Varnel");
  Geometry client = session.WindowGeometry();
  EXPECT_EQ(client.width, 1024);
  EXPECT_EQ(client.height, 768);
  // Half of the screen left free by a window of that size goes on each side; the integer division
  // drops an odd pixel, and no tolerance is given.
  EXPECT_EQ(client.x, (kScreenWidth - 1024) / 2);
  EXPECT_EQ(client.y, (kScreenHeight - 768) / 2);
}

// One case of ProgramEnds. take only sets the end in motion on the running session; the waiting
// and the checks are in the test body, so a new way out needs just a new entry in the list below.
struct WayOut {
  // Becomes the last part of the test's name, so it must be unique among the cases and hold only
  // letters, digits and underscores.
  const char* name;
  std::function<void(Session&)> take;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in WayOut's namespace.
// Without it, failure messages would show the parameter as raw bytes.
void PrintTo(const WayOut& way, std::ostream* os) { *os << way.name; }

// Empty because it only supplies GetParam(); the session is a local of the test, so the program
// that one case ends is not shared with the next.
class ProgramEnds : public ::testing::TestWithParam<WayOut> {};

TEST_P(ProgramEnds, WithStatus0AndNothingOnStderr) {
  Session session;
  // A first frame on the screen: the program is running its loop, not still starting.
  ASSERT_TRUE(session.WaitUntil({{"Test Window's top outline", 101, 100, kBlack}}));
  // Taken only once a frame has shown: the ASSERT above leaves the test before this line
  // otherwise, and a program that never drew is not mistaken for one that fails to end.
  GetParam().take(session);
  // Compared as an optional, so an empty result fails just as a status other than 0 does.
  EXPECT_EQ(session.WaitForExit(), std::optional<int>(0));
  // Asked for after the exit, so that what the program writes while shutting down counts too.
  EXPECT_EQ(session.ErrorOutput(), "");
}

// With the empty prefix the tests are called ProgramEnds.WithStatus0AndNothingOnStderr/OnEscape
// and so on; the last argument supplies that ending in place of a bare index. The lambdas capture
// nothing, since the cases are built before there is a session, and get theirs when the test runs.
INSTANTIATE_TEST_SUITE_P(
    , ProgramEnds,
    ::testing::Values(WayOut{"OnEscape", [](Session& s) { s.Key("Escape"); }},
                      WayOut{"OnACloseRequest", [](Session& s) { s.RequestClose(); }},
                      // The window system's quit request, as SDL makes it of these signals.
                      WayOut{"OnSIGTERM", [](Session& s) { s.Signal(SIGTERM); }},
                      WayOut{"OnSIGINT", [](Session& s) { s.Signal(SIGINT); }}),
    [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

TEST(Program, WithoutADisplayEndsWithStatus1AndOneLineNamingTheCause) {
  // No server ever takes display 65000 here (Xvfb -displayfd counts up from 0).
  for (const std::optional<std::string>& display :
       {std::optional<std::string>(":65000"), std::optional<std::string>()}) {
    // Both rounds run the same checks, first with a display that nobody serves, then with none at
    // all (the empty optional); the trace tells which round a failure belongs to.
    SCOPED_TRACE("DISPLAY " + display.value_or("unset"));
    Outcome outcome = RunWithoutDisplay(display);
    ExpectOneLineStartupFailure(outcome);
  }
}

// Pixels of exactly the colour (within tolerance) in the rectangle.
int CountColour(const Screenshot& shot, int x, int y, int w, int h, Rgb colour) {
  // The rectangle is half-open: x + w and y + h are not visited. A pixel outside the picture never
  // counts, because Matches refuses it, and each channel may be off by 1.
  int count = 0;
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col)
      if (Matches(shot, {"", col, row, colour, 1})) ++count;
  return count;
}

// What every frame shows after start-up, until the user does something. Shaded rectangles: Test
// Window's inner panel is 120 rows high, BIG WINDOW!'s 270.
const Look kStartup = {
    {"background, top left", 0, 0, kWhite},
    {"background, bottom right", 1023, 767, kWhite},
    {"background right of the windows", 700, 150, kWhite},

    {"Test Window's top-left corner (transparent)", 100, 100, kWhite},
    {"Test Window's top-right corner (transparent)", 399, 100, kWhite},
    {"Test Window's bottom-left corner (transparent)", 100, 249, kWhite},
    {"Test Window's top outline", 101, 100, kBlack},
    {"Test Window's left outline", 100, 101, kBlack},
    {"Test Window's title bar", 300, 102, kWindowTint, kShaded},
    {"Test Window's title bar, bottom outline", 300, 119, kBlack},
    {"Test Window's body below the title bar", 300, 122, kWindowTint, kShaded},
    {"Test Window's inner panel outline", 105, 125, kBlack},
    {"Test Window's client area", 106, 126, kPanelTint, kShaded},
    {"Test Window's button, top-left corner (transparent)", 116, 136, kPanelTint, kShaded},
    {"Test Window's button, top-right corner (transparent)", 215, 136, kPanelTint, kShaded},
    {"Test Window's button, top frame", 117, 136, kBlack},
    {"Test Window's button, left frame", 116, 137, kBlack},
    {"Test Window's button, face", 120, 138, kButtonNormal, kShaded},

    {"BIG WINDOW!'s top-left corner shows Test Window behind", 200, 200, Shade(kPanelTint, 75, 120),
     kShaded},
    {"BIG WINDOW!'s top outline, over Test Window", 201, 200, kBlack},
    {"BIG WINDOW!'s title bar, over Test Window", 350, 202, kWindowTint, kShaded},
    {"BIG WINDOW!'s title bar bottom outline, over Test Window", 350, 219, kBlack},
    {"BIG WINDOW!'s client area, over Test Window's corner", 399, 249, kPanelTint, kShaded},
    {"BIG WINDOW!'s top-right corner (transparent)", 599, 200, kWhite},
    {"BIG WINDOW!'s top outline", 598, 200, kBlack},
    {"BIG WINDOW!'s bottom-left corner (transparent)", 200, 499, kWhite},
    {"BIG WINDOW!'s bottom-right corner (transparent)", 599, 499, kWhite},
    {"BIG WINDOW!'s bottom outline", 201, 499, kBlack},
    {"BIG WINDOW!'s inner panel outline", 205, 225, kBlack},
    {"BIG WINDOW!'s client area", 206, 226, kPanelTint, kShaded},

    {"first button, top-left corner (transparent)", 216, 236, kPanelTint, kShaded},
    {"first button, top frame", 217, 236, kBlack},
    {"first button, face", 220, 238, kButtonNormal, kShaded},
    {"second button, top frame", 307, 326, kBlack},
    {"second button, face", 310, 330, kButtonNormal, kShaded},

    {"progress bar, top-left corner (transparent)", 216, 266, kPanelTint, kShaded},
    {"progress bar, top frame", 217, 266, kBlack},
    {"progress bar, left frame", 216, 267, kBlack},
    {"progress bar, right frame", 315, 267, kBlack},
    {"progress bar, fill at its start", 217, 267, kFieldFace, kShaded},
    {"progress bar, last pixel of the half-width fill", 265, 267, kFieldFace, kShaded},
    {"progress bar, background past the fill", 266, 267, kBarBackground, kShaded},
    {"progress bar, background before the frame", 314, 267, kBarBackground, kShaded},

    {"text input, top-left corner (transparent)", 216, 426, Shade(kPanelTint, 201, 270), kShaded},
    {"text input, bottom-right corner (transparent)", 415, 445, Shade(kPanelTint, 220, 270),
     kShaded},
    {"text input, top frame", 217, 426, kBlack},
    {"text input, left frame", 216, 427, kBlack},
    {"text input, bottom frame", 300, 445, kBlack},
    {"text input, face", 220, 428, kFieldFace, kShaded},
};

// Waits for two pixels, then checks everything else on that same screenshot. The white one
// matters: a window that has not drawn yet can be black all over and would pass for the outline
// alone.
TEST(StartupPicture, ShowsBothWindowsWithTheirWidgetsOnWhite) {
  Session session;
  std::optional<Screenshot> shot = session.WaitUntil(
      {{"background", 50, 50, kWhite}, {"Test Window's top outline", 101, 100, kBlack}});
  // Must be an ASSERT, as the optional is dereferenced from here on.
  ASSERT_TRUE(shot);

  // Where a corner is transparent, the look expects the shade behind it. At (200, 200) that is row
  // 200 - 125 = 75 of Test Window's 120-row panel: Shade gets v = 0.629 and a factor of 0.822,
  // which makes (182, 199, 222) into (150, 163, 182), give or take 3.
  EXPECT_TRUE(Shows(*shot, kStartup));

  // The texts, in their colours: the titles, the captions and the bar's white "50%".
  EXPECT_GT(CountColour(*shot, 104, 104, 88, 16, kTitleText), 20) << "Test Window's title";
  // The same box as for the other title, 4 pixels in from the window's corner. More than 20 of its
  // 88 x 16 = 1408 pixels shows that there is text in the right colour, not which letters it has.
  EXPECT_GT(CountColour(*shot, 204, 204, 88, 16, kTitleText), 20) << "BIG WINDOW!'s title";
  // The box is the whole button. The face, (147, 172, 206) at its brightest, is too far from the
  // caption's colour to be counted.
  EXPECT_GT(CountColour(*shot, 116, 136, 100, 20, kButtonCaption), 20) << "the button caption";
  // The box lies across the end of the fill, between x = 265 and 266. Both the fill and the
  // background are much darker than white, so only the text can reach the count.
  EXPECT_GT(CountColour(*shot, 253, 269, 24, 16, kWhite), 10) << "the bar's percentage";
}

}  // namespace
}  // namespace e2e
