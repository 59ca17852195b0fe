// Another build of the program (VARNEL_E2E_PROGRAM: scripts/windows runs varnel.exe under
// Wine, scripts/arm64 the arm64 program under qemu) against the Linux build: the same input
// must give the same pictures, pixel for pixel, from start-up through a button press, a drag
// by the title bar and a click on the progress bar, to Escape. On another processor, whose GL
// driver rounds the gradients its own way, VARNEL_E2E_LEVELS allows each channel that many
// levels of difference (scripts/arm64 gives the arm64 tolerance); exact by default.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Palette.h"
#include "Session.h"

namespace e2e {
namespace {

// One step of the script: input, then the look that shows it has taken effect.
struct Step {
  const char* name;
  std::function<void(Session&)> input;
  Look shows;
};

const std::vector<Step>& Script() {
  static const std::vector<Step> steps = {
      {"start-up",
       [](Session&) {},
       // The white background too: a window that has not drawn its first frame yet is black
       // all over (under Wine it is, for a moment), and would pass for the outlines alone.
       {{"Test Window's top outline", 101, 100, kBlack},
        {"BIG WINDOW!'s top outline", 201, 200, kBlack},
        {"the background", 50, 50, kWhite}}},
      {"Test Window's button held",
       [](Session& s) {
         s.MoveTo(160, 145);
         s.Press();
       },
       {{"pressed face", 120, 153, Shade(kButtonPressed, 17, 20, true), kShaded}}},
      {"the button released, the pointer away",
       [](Session& s) {
         s.Release();
         s.MoveTo(700, 150);
       },
       {{"normal face", 120, 138, kButtonNormal, kShaded}}},
      {"Test Window held by its title bar",
       [](Session& s) {
         s.MoveTo(250, 110);
         s.Press();
       },
       {{"its top outline, half over white", 300, 100, Blend(kBlack, kWhite, 0.5), kShaded}}},
      // Input is polled: the hand rests before letting go, so that the last motion and the
      // release never reach the program in the same frame.
      {"Test Window dragged to (400, 380), still held",
       [](Session& s) { s.GlideTo(550, 390, 6); },
       {{"its top outline, half over white", 650, 380, Blend(kBlack, kWhite, 0.5), kShaded},
        {"where it was", 300, 100, kWhite}}},
      {"Test Window dropped there",
       [](Session& s) { s.Release(); },
       {{"its top outline, opaque", 401, 380, kBlack}}},
      {"BIG WINDOW!'s progress bar pressed at 81%",
       [](Session& s) {
         s.MoveTo(296, 276);
         s.Press();
       },
       {{"last filled pixel", 295, 267, kFieldFace, kShaded},
        {"first unfilled pixel", 297, 267, kBarBackground, kShaded}}},
      {"the bar released",
       [](Session& s) { s.Release(); },
       {{"last filled pixel", 295, 267, kFieldFace, kShaded},
        {"first unfilled pixel", 297, 267, kBarBackground, kShaded}}},
  };
  return steps;
}

// Runs the script on one build; a picture of each step once it shows, then Escape.
std::vector<Screenshot> Pictures(const std::string& program) {
  Session session({program}, {});
  std::vector<Screenshot> pictures;
  for (const Step& step : Script()) {
    step.input(session);
    std::optional<Screenshot> shot = session.WaitUntil(step.shows);
    if (!shot) {
      ADD_FAILURE() << program << ": " << step.name << " never showed";
      break;
    }
    pictures.push_back(*shot);
  }
  session.Key("Escape");
  EXPECT_EQ(session.WaitForExit(), std::optional<int>(0)) << program;
  return pictures;
}

// The levels each channel may differ by: VARNEL_E2E_LEVELS, 0 when unset.
int LevelsAllowed() {
  const char* levels = std::getenv("VARNEL_E2E_LEVELS");
  return levels ? std::atoi(levels) : 0;
}

// The pixels where a channel differs by more than levels.
int PixelsThatDiffer(const Screenshot& a, const Screenshot& b, int levels) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return a.Width() * a.Height();
  int count = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const Rgb p = a.At(x, y), q = b.At(x, y);
      count += std::abs(p.r - q.r) > levels || std::abs(p.g - q.g) > levels ||
               std::abs(p.b - q.b) > levels;
    }
  return count;
}

TEST(SameAsLinux, EveryPictureOfTheSameInputIsIdentical) {
  if (!TestingAnotherBuild()) GTEST_SKIP() << "no other build given (VARNEL_E2E_PROGRAM)";
  const int levels = LevelsAllowed();
  const std::vector<Screenshot> reference = Pictures(VARNEL_PROGRAM);
  const std::vector<Screenshot> other = Pictures(ProgramUnderTest());
  ASSERT_EQ(reference.size(), Script().size());
  ASSERT_EQ(other.size(), Script().size());
  for (std::size_t i = 0; i < Script().size(); ++i) {
    const int differ = PixelsThatDiffer(reference[i], other[i], levels);
    EXPECT_EQ(differ, 0) << Script()[i].name << ": " << differ << " pixels differ by more than "
                         << levels << " levels; saved as SameAsLinux." << i
                         << ".linux.ppm and .other.ppm";
    if (differ != 0) {
      reference[i].Save("SameAsLinux." + std::to_string(i) + ".linux.ppm");
      other[i].Save("SameAsLinux." + std::to_string(i) + ".other.ppm");
    }
  }
}

}  // namespace
}  // namespace e2e
