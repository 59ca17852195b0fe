// The program while a player cannot see its window: minimized through the window manager it
// draws nothing and takes next to no processor time; brought back it shows the same picture
// and runs its frames again; closed or ended while minimized it ends as always, status 0.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "Palette.h"
#include "Session.h"

namespace e2e {
namespace {

// At most this share of one core while minimized, over at least kSpan.
constexpr double kMinimizedShare = 0.05;
constexpr auto kSpan = 3s;

// The share of one core the program used over `span`, from now.
double ProcessorShare(Session& session, std::chrono::milliseconds span) {
  const double before = session.ProcessorSeconds();
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(span);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  return (session.ProcessorSeconds() - before) / wall.count();
}

// How many pixels of two screenshots differ.
int Differing(const Screenshot& a, const Screenshot& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return a.Width() * a.Height();
  int differing = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) differing += !(a.At(x, y) == b.At(x, y));
  return differing;
}

class UnseenWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The white background too: a window the program has not drawn into yet is black, and
    // shows black outlines everywhere (a slower machine, or qemu, shows it for a while).
    ASSERT_TRUE(session.WaitUntil({{"background", 50, 50, kWhite},
                                   {"Test Window's top outline", 101, 100, kBlack},
                                   {"BIG WINDOW!'s top outline", 201, 200, kBlack}}));
  }

  Session session{{.windowManager = true}};
};

TEST_F(UnseenWindow, MinimizedTakesNextToNoProcessorAndComesBackWithTheSamePicture) {
  const Screenshot before = session.Capture();
  // The same measure sees the program's own frames while it is shown: it measures the right
  // process, and the bound below is far under what frames cost.
  const double shown = ProcessorShare(session, kSpan);
  EXPECT_GT(shown, 2 * kMinimizedShare) << "frames while shown";

  session.Minimize();
  const double minimized = ProcessorShare(session, kSpan);
  EXPECT_LE(minimized, kMinimizedShare) << "shown: " << shown;
  std::cout << "processor, share of one core: shown " << shown << ", minimized " << minimized
            << "\n";

  session.Restore();
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  int differing = 0;
  while ((differing = Differing(session.Capture(), before)) != 0 &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(20ms);
  EXPECT_EQ(differing, 0) << "the same picture as before it was minimized";

  // Frames run again: the button under the pointer shows its hover look.
  session.MoveTo(160, 145);  // Test Window's button
  EXPECT_TRUE(session.WaitUntil({{"button face, top", 120, 138, kButtonHover, kShaded}}));
}

struct WayOut {
  const char* name;
  std::function<void(Session&)> take;
};

void PrintTo(const WayOut& way, std::ostream* os) { *os << way.name; }

class UnseenWindowEnds : public UnseenWindow, public ::testing::WithParamInterface<WayOut> {};

TEST_P(UnseenWindowEnds, WithStatus0AndNothingOnStderr) {
  session.Minimize();
  GetParam().take(session);
  EXPECT_EQ(session.WaitForExit(), std::optional<int>(0));
  EXPECT_EQ(session.ErrorOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(
    , UnseenWindowEnds,
    ::testing::Values(WayOut{"OnACloseRequest", [](Session& s) { s.RequestClose(); }},
                      WayOut{"OnSIGTERM", [](Session& s) { s.Signal(SIGTERM); }},
                      WayOut{"OnSIGINT", [](Session& s) { s.Signal(SIGINT); }}),
    [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
