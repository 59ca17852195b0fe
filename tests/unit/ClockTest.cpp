// The application clock on an injected millisecond source.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "Class/TApp.h"
#include "Game.h"
#include "LogicFixture.h"
#include "Platform/Input.h"
#include "Platform/System.h"
#include "TestSystem.h"

namespace {

// Time stands still here until a test moves it, and a sleep is noted but does not advance it. Both
// injected functions capture the fixture, so TearDown has to take them out before it is gone.
class Clock : public ::testing::Test {
 protected:
  void SetUp() override {
    TApp::InitState();
    Platform::SetTimeSource([this] { return now; }, [this](int ms) { sleeps.push_back(ms); });
  }
  void TearDown() override { Platform::SetTimeSource(nullptr, nullptr); }

  // Sets the clock to t and updates.
  void UpdateAt(int t) {
    now = t;
    EXPECT_EQ(TApp::Update(), 0);
  }

  int now = 0;
  std::vector<int> sleeps;
};

TEST_F(Clock, FirstUpdateStartsAtSpeedOneWithOneFrame) {
  UpdateAt(5000);
  EXPECT_FLOAT_EQ(TApp::Speed(), 1.0f);
  EXPECT_EQ(TApp::FrameCount, 1);
  EXPECT_EQ(TApp::FPS(), 0);
  EXPECT_EQ(TApp::Time(), 5000);
  EXPECT_TRUE(sleeps.empty());
}

TEST_F(Clock, SpeedIsTheFrameTimeOverTheTargetFrameTime) {
  struct Case {
    int elapsed;
    float speed;
  };
  // A target frame lasts 1000 / 60 = 16.67 ms, so 16 ms give 16 * 60 / 1000 = 0.96. The last case
  // shows that a full second is not capped.
  for (const Case& c : {Case{16, 0.96f}, Case{17, 1.02f}, Case{33, 1.98f}, Case{1000, 60.0f}}) {
    // Starts over, so that each case is measured from its own first update.
    TApp::InitState();
    UpdateAt(100);
    UpdateAt(100 + c.elapsed);
    EXPECT_NEAR(TApp::Speed(), c.speed, 1e-5) << c.elapsed << " ms";
    EXPECT_EQ(TApp::Time(), 100 + c.elapsed);
  }
}

TEST_F(Clock, SameMillisecondSleepsOnceAndCountsAsOneMillisecondLater) {
  UpdateAt(200);
  // The source still says 200 after the noted sleep, so the expected 201 must come from the clock
  // counting the millisecond itself.
  UpdateAt(200);
  EXPECT_EQ(sleeps, std::vector<int>{1});
  EXPECT_NEAR(TApp::Speed(), 1 / 16.666666f, 1e-6);
  EXPECT_EQ(TApp::Time(), 201);
  EXPECT_EQ(TApp::LastUpdate, 201);
}

TEST_F(Clock, RateIsMeasuredOverWindowsOfAtLeastOneSecond) {
  UpdateAt(1000);  // frame 1 opens the window
  for (int i = 1; i < 60; ++i) UpdateAt(1000 + i * 16);
  EXPECT_EQ(TApp::FPS(), 0) << "no window has closed yet";
  // The 60 frames so far reach only 1944, 944 ms in. This one closes the window: 61 * 1000 / 1016
  // = 60.04, expected as 60.
  UpdateAt(2016);  // frame 61 at 1016 ms
  EXPECT_EQ(TApp::FPS(), 60);
  EXPECT_EQ(TApp::FrameCount, 0);
  EXPECT_EQ(TApp::FPSStart, 2016);

  for (int i = 1; i < 60; ++i) UpdateAt(2016 + i * 10);
  // The frame that closed the last window is not counted again: 59 updates and this one make 60.
  UpdateAt(3016);  // 60 frames in exactly 1000 ms
  EXPECT_EQ(TApp::FPS(), 60);
}

TEST_F(Clock, PausedSpanIsLeftOutOfTheNextFrame) {
  UpdateAt(1000);
  UpdateAt(1010);
  now = 1020;
  TApp::Pause();
  UpdateAt(4000);  // ignored while paused
  EXPECT_EQ(TApp::Time(), 1010);
  EXPECT_EQ(TApp::FrameCount, 2);
  now = 6020;
  TApp::Resume();
  // 1010 to 1020 and 6020 to 6030 count, 20 ms or a speed of 1.2; the 5000 ms between them do not.
  UpdateAt(6030);  // 10 ms before the pause plus 10 after the resume
  EXPECT_NEAR(TApp::Speed(), 20 / (1000 / 60.0f), 1e-5);
  EXPECT_EQ(TApp::Time(), 6030) << "the time itself jumps over the pause";
}

TEST_F(Clock, PauseAndResumeTwiceAreIgnoredAndPausingBeforeStartWorks) {
  now = 50;
  TApp::Pause();
  now = 70;
  TApp::Pause();
  // The second pause, at 70, must not move the mark set at 50.
  EXPECT_EQ(TApp::PauseTime, 50);
  TApp::Resume();
  TApp::Resume();
  EXPECT_EQ(TApp::PauseTime, 0);
  // No update has happened yet, so the 20 ms pause must not shift this from 0.
  EXPECT_EQ(TApp::LastUpdate, 0);
  UpdateAt(90);  // still the first update
  EXPECT_FLOAT_EQ(TApp::Speed(), 1.0f);
  EXPECT_EQ(TApp::Time(), 90);
}

TEST_F(Clock, DifferencesSurviveTheThirtyTwoBitWrap) {
  UpdateAt(INT_MAX - 5);
  // Five steps to INT_MAX, one over to INT_MIN and ten more make 16.
  UpdateAt(INT_MIN + 10);  // 16 ms later, past the wrap
  EXPECT_NEAR(TApp::Speed(), 0.96f, 1e-5);
  EXPECT_EQ(TApp::Time(), INT_MIN + 10);
  // 61 steps would end at 992 ms, short of a second; the 62nd reaches 1008, and 64 * 1000 / 1008 =
  // 63.5 is cut to 63.
  for (int i = 1; i <= 62; ++i) UpdateAt(INT_MIN + 10 + i * 16);
  EXPECT_EQ(TApp::FPS(), 63) << "64 frames in 1008 ms, across the wrap";
}

TEST(SystemClock, CountsMillisecondsSinceTheSystemStarted) {
  const TestSystem::Uptime before = TestSystem::SystemUptime();
  const int reading = Platform::Millisecs();
  const TestSystem::Uptime after = TestSystem::SystemUptime();
  // The reading is the boot time's low 32 bits: compare it modulo 2^32.
  const auto offset = [reading](std::int64_t ms) {
    // Unsigned subtraction wraps and the signed result is the short distance: a reading of 5
    // against 2^32 - 3 ms gives 8.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(reading) -
                                     static_cast<std::uint32_t>(ms));
  };
  // The clock was read between the two uptimes, so it may fall outside them only by the tolerance.
  EXPECT_GE(offset(before.ms), -before.toleranceMs)
      << "uptime " << before.ms << " ms, clock " << reading;
  EXPECT_LE(offset(after.ms), after.toleranceMs)
      << "uptime " << after.ms << " ms, clock " << reading;
}

// The frame's order as seen from the clock and the input: the clock is read once, then the
// mouse samples the input, in every frame.
std::vector<std::string> happenings;
void NoteInput() { happenings.push_back("input"); }

using FrameOrder = LogicFixture;

TEST_F(FrameOrder, EveryFrameUpdatesTheClockOnceBeforeTheMouseReadsTheInput) {
  int now = 5000;
  Platform::SetTimeSource(
      [&now] {
        happenings.push_back("clock");
        // Each read moves time on by 16 ms, so an extra read would show both in the list and in
        // the final 5000 + 3 * 16 = 5048.
        return now += 16;
      },
      [](int) {});
  Platform::SetEventSource(NoteInput);
  // Drops anything noted before the three frames under test.
  happenings.clear();
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_EQ(happenings,
            (std::vector<std::string>{"clock", "input", "clock", "input", "clock", "input"}));
  EXPECT_EQ(TApp::FrameCount, 3);
  EXPECT_EQ(TApp::Time(), 5048);
}

}  // namespace
