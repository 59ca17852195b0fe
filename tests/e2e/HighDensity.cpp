// The picture on a high-density desktop (Xft.dpi above 96): a window of the 1024 x 768 picture
// times the nearest whole scale that fits the screen, each pixel an n x n block; the pointer
// taken back to the picture's pixels, so that presses, drags and releases act as at scale 1;
// full screen (F11) at the largest scale the screen holds, centred on black, and back. Every
// picture is checked whole, pixel for pixel, against what a plain run (1280 x 1024, no
// resources) shows at scale 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "Palette.h"
#include "Session.h"

namespace e2e {
namespace {

// How long a picture may take to show. A frame at scale 3 is seven million pixels blown up by
// a software renderer: under emulation (the arm64 build under qemu) one took more than 10 s.
// Waiting longer costs a passing run nothing.
constexpr std::chrono::milliseconds kPatience = 90s;

// A 2560 x 1600 desktop scaling by 2.
constexpr SessionOptions kDense{.screenWidth = 2560, .screenHeight = 1600, .xftDpi = 192};
constexpr int kPictureWidth = 1024, kPictureHeight = 768;

// The start-up picture is on the screen: the background and both windows' outlines (a window
// that has not drawn yet is black all over).
const Look kStartedUp = {{"the background", 50, 50, kWhite},
                         {"Test Window's top outline", 101, 100, kBlack},
                         {"BIG WINDOW!'s top outline", 201, 200, kBlack}};

// A picture coordinate as a screen coordinate at scale n: the last pixel of its block, where
// floor division still gives it and rounding would give the next one.
int AtScale(int v, int n) { return v * n + n - 1; }

// The look, in picture pixels, as the picture shows at scale n with its top left at (x, y).
Look AtScale(const Look& look, int n, int x = 0, int y = 0) {
  Look scaled = look;
  for (PixelCheck& check : scaled) {
    check.x = x + AtScale(check.x, n);
    check.y = y + AtScale(check.y, n);
  }
  return scaled;
}

std::string Point(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The shot is the picture at scale n with its top left at (x, y), black all around, every
// pixel exactly; a shot of width x height pixels (0 x 0: the picture's size times n). On
// failure it names how many pixels differ and the first of them, and saves the shot and the
// picture beside the test.
::testing::AssertionResult ShowsScaled(const Screenshot& shot, const Screenshot& picture, int n,
                                       int x = 0, int y = 0, int width = 0, int height = 0) {
  if (width == 0) width = picture.Width() * n, height = picture.Height() * n;
  int differ = 0;
  std::string first;
  if (shot.Width() != width || shot.Height() != height) {
    differ = 1;
    first = "\n  the shot is " + std::to_string(shot.Width()) + " x " +
            std::to_string(shot.Height()) + ", not " + std::to_string(width) + " x " +
            std::to_string(height);
  } else {
    for (int row = 0; row < height; ++row)
      for (int col = 0; col < width; ++col) {
        const int px = col >= x ? (col - x) / n : -1, py = row >= y ? (row - y) / n : -1;
        const bool inside = px >= 0 && py >= 0 && px < picture.Width() && py < picture.Height();
        const Rgb want = inside ? picture.At(px, py) : kBlack;
        const Rgb seen = shot.At(col, row);
        if (seen == want) continue;
        if (++differ <= 8)
          first += "\n  " + Point(col, row) + " shows " + ToString(seen) + ", expected " +
                   ToString(want) +
                   (inside ? " (the picture's " + Point(px, py) + ")" : " (black around it)");
      }
  }
  if (differ == 0) return ::testing::AssertionSuccess();
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  std::replace(name.begin(), name.end(), '/', '_');
  shot.Save(name + ".shown.ppm");
  picture.Save(name + ".picture.ppm");
  return ::testing::AssertionFailure() << differ << " pixels differ from the picture at scale " << n
                                       << " placed at " << Point(x, y) << "; saved as " << name
                                       << ".shown.ppm and .picture.ppm; the first:" << first;
}

// Waits until the window's client area is width x height; fails naming the last size seen.
::testing::AssertionResult ReachesSize(Session& session, int width, int height) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    const Geometry client = session.WindowGeometry();
    if (client.width == width && client.height == height) return ::testing::AssertionSuccess();
    if (std::chrono::steady_clock::now() >= deadline)
      return ::testing::AssertionFailure() << "the window stayed " << client.width << " x "
                                           << client.height << ", not " << width << " x " << height;
    std::this_thread::sleep_for(20ms);
  }
}

// The start-up picture of a plain run, at scale 1.
Screenshot PlainStartupPicture() {
  Session plain;
  std::optional<Screenshot> shot = plain.WaitUntil(kStartedUp, kPatience);
  if (!shot) throw std::runtime_error("the plain run never showed its start-up picture");
  return *shot;
}

struct Desktop {
  const char* name;
  int width, height, dpi;
  int scale;  // the window's
};

void PrintTo(const Desktop& desktop, std::ostream* os) { *os << desktop.name; }

class HighDensityWindow : public ::testing::TestWithParam<Desktop> {};

TEST_P(HighDensityWindow, TakesTheNearestWholeScaleThatFitsEveryPixelABlock) {
  const Desktop& desktop = GetParam();
  const int n = desktop.scale;
  const Screenshot plain = PlainStartupPicture();
  Session session(
      {.screenWidth = desktop.width, .screenHeight = desktop.height, .xftDpi = desktop.dpi});

  // Centred: there is no window manager to place it elsewhere.
  const Geometry client = session.WindowGeometry();
  EXPECT_EQ(client.width, kPictureWidth * n);
  EXPECT_EQ(client.height, kPictureHeight * n);
  EXPECT_EQ(client.x, (desktop.width - kPictureWidth * n) / 2);
  EXPECT_EQ(client.y, (desktop.height - kPictureHeight * n) / 2);

  std::optional<Screenshot> shot = session.WaitUntil(AtScale(kStartedUp, n), kPatience);
  ASSERT_TRUE(shot) << "the start-up picture at scale " << n;
  EXPECT_TRUE(ShowsScaled(*shot, plain, n));
}

INSTANTIATE_TEST_SUITE_P(
    , HighDensityWindow,
    ::testing::Values(Desktop{"Dpi192On2560x1600", 2560, 1600, 192, 2},
                      // 2048 x 1536 does not fit: scale 1, the plain picture as it is.
                      Desktop{"Dpi192On1280x1024", 1280, 1024, 192, 1},
                      // 3072 x 2304 does not fit: lowered to 2, not all the way to 1.
                      Desktop{"Dpi288On2560x1600", 2560, 1600, 288, 2},
                      // An odd scale: blocks of 3 x 3.
                      Desktop{"Dpi288On3200x2400", 3200, 2400, 288, 3}),
    [](const ::testing::TestParamInfo<Desktop>& info) { return std::string(info.param.name); });

// Test Window's button (116, 136), 100 x 20, pressed and then hovered; its face checked on
// rows 2 and 17.
const Look kPressedButton = {
    {"button face, top, pressed", 120, 138, Shade(kButtonPressed, 2, 20, true), kShaded},
    {"button face, bottom, pressed", 120, 153, Shade(kButtonPressed, 17, 20, true), kShaded}};
const Look kHoveredButton = {
    {"button face, top, hovered", 120, 138, kButtonHover, kShaded},
    {"button face, bottom, hovered", 120, 153, Shade(kButtonHover, 17, 20), kShaded}};

// The same hand at scale n, every point on the last screen pixel of its picture pixel's
// block: Test Window's button pressed on its last column and on its last row (rounding the
// pointer would miss the button there), then Test Window dragged by its title bar from
// (250, 110) by (500, -60) picture pixels, (500n, -60n) on the screen, clear of BIG WINDOW!.
// Returns the picture once the window has landed.
std::optional<Screenshot> PressesAndADrag(Session& session, int n) {
  if (!session.WaitUntil(AtScale(kStartedUp, n), kPatience)) return std::nullopt;
  for (const auto& [x, y] : {std::pair{215, 145}, std::pair{160, 155}}) {
    SCOPED_TRACE("the button pressed at its pixel " + Point(x, y) + " at scale " +
                 std::to_string(n));
    session.MoveTo(AtScale(x, n), AtScale(y, n));
    session.Press();
    if (!session.WaitUntil(AtScale(kPressedButton, n), kPatience)) return std::nullopt;
    session.Release();
    if (!session.WaitUntil(AtScale(kHoveredButton, n), kPatience)) return std::nullopt;
  }

  SCOPED_TRACE("Test Window dragged at scale " + std::to_string(n));
  session.MoveTo(AtScale(250, n), AtScale(110, n));
  session.Press();
  if (!session.WaitUntil(AtScale({{"held: its top outline half over white", 300, 100,
                                   Blend(kBlack, kWhite, 0.5), kShaded}},
                                 n),
                         kPatience))
    return std::nullopt;
  session.GlideTo(AtScale(750, n), AtScale(50, n), 8);
  // Held until it shows there: a motion and a release in one frame drop the motion.
  if (!session.WaitUntil(AtScale({{"held at (600, 40): its top outline half over white", 620, 40,
                                   Blend(kBlack, kWhite, 0.5), kShaded}},
                                 n),
                         kPatience))
    return std::nullopt;
  session.Release();
  return session.WaitUntil(AtScale({{"its top outline, opaque", 601, 40, kBlack},
                                    {"above it", 601, 39, kWhite},
                                    {"its left outline", 600, 41, kBlack},
                                    {"left of it", 599, 41, kWhite},
                                    {"where it was", 300, 100, kWhite}},
                                   n),
                           kPatience);
}

TEST(HighDensity, PressesAndADragAtScale2ActAsAtScale1) {
  Session plain;
  const std::optional<Screenshot> expected = PressesAndADrag(plain, 1);
  ASSERT_TRUE(expected) << "at scale 1";
  Session dense(kDense);
  const std::optional<Screenshot> shot = PressesAndADrag(dense, 2);
  ASSERT_TRUE(shot) << "at scale 2";
  EXPECT_TRUE(ShowsScaled(*shot, *expected, 2));
}

// BIG WINDOW!'s large button (306, 326), 200 x 60, pressed and not; its face checked on rows
// 4 and 55.
Look LargeButton(bool pressed) {
  const Rgb top = pressed ? Shade(kButtonPressed, 4, 60, true) : kButtonNormal;
  const Rgb bottom = pressed ? Shade(kButtonPressed, 55, 60, true) : Shade(kButtonNormal, 55, 60);
  return {{"large button face, top", 310, 330, top, kShaded},
          {"large button face, bottom", 310, 381, bottom, kShaded}};
}

TEST(HighDensity, FullScreenShowsThePictureAtTheLargestScaleCentredOnBlackAndF11Returns) {
  const Screenshot plain = PlainStartupPicture();
  SessionOptions options = kDense;
  options.windowManager = true;
  Session session(options);
  ASSERT_TRUE(ReachesSize(session, 2048, 1536)) << "the window under the window manager";
  ASSERT_TRUE(session.WaitUntil(AtScale(kStartedUp, 2), kPatience));
  // The pointer below every window of the picture. Switching, SDL keeps it at the same point
  // of the window, which is then another point of the picture: row 700 at scale 2 is below
  // them all there too, and nothing shows hovered.
  session.MoveTo(AtScale(50, 2), AtScale(700, 2));

  // 2048 x 1536 centred on 2560 x 1600.
  session.Key("F11");
  ASSERT_TRUE(ReachesSize(session, 2560, 1600)) << "full screen";
  const Geometry screen = session.WindowGeometry();
  EXPECT_EQ(screen.x, 0);
  EXPECT_EQ(screen.y, 0);
  Look fullScreen = AtScale(kStartedUp, 2, 256, 32);
  fullScreen.insert(fullScreen.end(), {{"left of the picture", 255, 800, kBlack},
                                       {"above it", 1280, 31, kBlack},
                                       {"right of it", 2304, 800, kBlack},
                                       {"below it", 1280, 1568, kBlack}});
  std::optional<Screenshot> shot = session.WaitUntilOnScreen(fullScreen, kPatience);
  ASSERT_TRUE(shot) << "full screen";
  EXPECT_TRUE(ShowsScaled(*shot, plain, 2, 256, 32, 2560, 1600)) << "full screen";

  // The pointer taken back past the black: a press on the large button's last column, on the
  // last screen pixel of its block.
  session.MoveTo(256 + AtScale(505, 2), 32 + AtScale(350, 2));
  session.Press();
  EXPECT_TRUE(session.WaitUntilOnScreen(AtScale(LargeButton(true), 2, 256, 32), kPatience))
      << "pressed in full screen";
  session.Release();
  session.MoveTo(256 + AtScale(50, 2), 32 + AtScale(700, 2));
  ASSERT_TRUE(session.WaitUntilOnScreen(AtScale(LargeButton(false), 2, 256, 32), kPatience))
      << "let go, the pointer away";

  session.Key("F11");
  // Leaving full screen, the window manager may still move the window through another size
  // after it first reached its own (a shot of 2047 x 1504 was seen once): the picture counts
  // in a shot of the window at its own size.
  std::optional<Screenshot> window;
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  do {
    ASSERT_TRUE(ReachesSize(session, 2048, 1536)) << "the window again";
    window = session.WaitUntil(AtScale(kStartedUp, 2), kPatience);
    ASSERT_TRUE(window) << "the window again";
  } while ((window->Width() != 2048 || window->Height() != 1536) &&
           std::chrono::steady_clock::now() < deadline);
  EXPECT_TRUE(ShowsScaled(*window, plain, 2)) << "the window again";
}

}  // namespace
}  // namespace e2e
