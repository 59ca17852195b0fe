// The program on a desktop at 192 DPI (200 %): a window of twice the picture's size, 2048 x
// 1536, showing the ordinary start-up picture with every pixel a 2 x 2 block, where the pointer
// lands on the pixel of the block it is in. The density is the system's own setting, so the
// program is run there by a command of its own, VARNEL_E2E_DENSE_PROGRAM (scripts/windows:
// varnel.exe in a Wine prefix whose LogPixels is 192); the ordinary picture is the Linux
// build's on an ordinary display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "Palette.h"
#include "Session.h"

namespace e2e {
namespace {

constexpr int kDenseScreenWidth = 2560, kDenseScreenHeight = 1600;

// The start-up picture of a window at scale n, once it shows, the pointer resting on the
// background (the picture's (900, 700)), where it lights up nothing.
std::optional<Screenshot> StartupPicture(Session& session, int n) {
  session.MoveTo(900 * n, 700 * n);
  // The white background too: a window that has not drawn its first frame is black all over.
  return session.WaitUntil({{"Test Window's top outline", 101 * n, 100 * n, kBlack},
                            {"BIG WINDOW!'s top outline", 201 * n, 200 * n, kBlack},
                            {"the background", 50 * n, 50 * n, kWhite}});
}

TEST(DenseDesktop, AWindowOfTwiceThePictureShowsEachOfItsPixelsAsA2x2Block) {
  const char* dense = std::getenv("VARNEL_E2E_DENSE_PROGRAM");
  if (!dense || !*dense)
    GTEST_SKIP() << "no command runs the program on a desktop at 192 DPI "
                    "(VARNEL_E2E_DENSE_PROGRAM; scripts/windows gives one)";
  std::optional<Screenshot> ordinary;
  {
    Session session({VARNEL_PROGRAM}, {});
    ordinary = StartupPicture(session, 1);
    ASSERT_TRUE(ordinary) << "the ordinary start-up picture";
  }
  ASSERT_EQ(ordinary->Width(), 1024);
  ASSERT_EQ(ordinary->Height(), 768);

  Session session({dense}, {},
                  {.screenWidth = kDenseScreenWidth, .screenHeight = kDenseScreenHeight});
  const Geometry client = session.WindowGeometry();
  ASSERT_EQ(client.width, 2048);
  ASSERT_EQ(client.height, 1536);
  EXPECT_GE(client.x, 0);
  EXPECT_GE(client.y, 0);
  EXPECT_LE(client.x + client.width, kDenseScreenWidth);
  EXPECT_LE(client.y + client.height, kDenseScreenHeight);

  const std::optional<Screenshot> doubled = StartupPicture(session, 2);
  ASSERT_TRUE(doubled);
  int differ = 0;
  std::string first;
  for (int y = 0; y < doubled->Height(); ++y)
    for (int x = 0; x < doubled->Width(); ++x)
      if (doubled->At(x, y) != ordinary->At(x / 2, y / 2) && ++differ <= 5)
        first += " (" + std::to_string(x) + ", " + std::to_string(y) + ") shows " +
                 ToString(doubled->At(x, y)) + " for " + ToString(ordinary->At(x / 2, y / 2)) + ";";
  EXPECT_EQ(differ, 0) << differ << " pixels are not their picture pixel's:" << first
                       << " saved as HighDensity.ordinary.ppm and HighDensity.doubled.ppm";
  if (differ != 0) {
    ordinary->Save("HighDensity.ordinary.ppm");
    doubled->Save("HighDensity.doubled.ppm");
  }
  // The pointer lands on the picture's pixels: the right-hand pixel of the block of the bar's
  // (296, 276) presses the bar at 81%, as (296, 276) does at scale 1.
  session.MoveTo(296 * 2 + 1, 276 * 2 + 1);
  session.Press();
  EXPECT_TRUE(
      session.WaitUntil({{"last filled pixel", 295 * 2, 267 * 2, kFieldFace, kShaded},
                         {"first unfilled pixel", 297 * 2, 267 * 2, kBarBackground, kShaded}}));
  session.Release();
  session.Key("Escape");
  EXPECT_EQ(session.WaitForExit(), std::optional<int>(0));
}

}  // namespace
}  // namespace e2e
