// The application clock over thousands of frames across the wrap of its 32-bit millisecond
// reading, starting just below 2^31 (where the signed reading jumps from the largest Int to
// the smallest) and just below 2^32 (where it passes from -1 to 0 and on). Speed factors and
// measured rates must be those of the same frames far from any wrap.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Class/TApp.h"
#include "Platform/System.h"

namespace {

struct Measured {
  std::vector<float> speeds;
  std::vector<int> rates;  // MeasuredFPS after each frame
};

// Runs `frames` updates whose durations cycle through 16, 17, 17 and 33 ms, with the reading
// starting at `start` (taken modulo 2^32, as the clock does).
Measured RunFrames(std::uint32_t start, int frames) {
  static std::uint32_t now;
  now = start;
  Platform::SetTimeSource([] { return static_cast<int>(now); }, [](int) {});
  TApp::InitState();
  const int steps[] = {16, 17, 17, 33};
  Measured out;
  for (int i = 0; i < frames; ++i) {
    if (i > 0) now += steps[i % 4];
    TApp::Update();
    out.speeds.push_back(TApp::Speed());
    out.rates.push_back(TApp::FPS());
  }
  Platform::SetTimeSource(nullptr, nullptr);
  return out;
}

TEST(ClockAcrossTheWrap, SpeedsAndRatesMatchTheSameFramesAwayFromTheWrap) {
  constexpr int kFrames = 5000;  // about 103 s of frames
  const Measured reference = RunFrames(1000000, kFrames);
  // The reference itself: every factor is the frame's time over 1000 / 60 ms, and the rate,
  // once measured, is that of 83 ms per four frames.
  EXPECT_NEAR(reference.speeds[1], 17 / (1000.0f / 60), 1e-4);
  EXPECT_NEAR(reference.speeds[3], 33 / (1000.0f / 60), 1e-4);
  EXPECT_EQ(reference.rates.back(), 48);

  // Both starts put the wrap about 30 s in, so that thousands of frames run on either side;
  // neither reading lands on 0, which the clock takes as "not started" (see the last case).
  for (const std::uint32_t start : {(1u << 31) - 30001, 0u - 30001}) {
    SCOPED_TRACE(testing::Message() << "first reading " << start);
    const Measured run = RunFrames(start, kFrames);
    EXPECT_EQ(run.speeds, reference.speeds);
    EXPECT_EQ(run.rates, reference.rates);
  }
}

TEST(ClockAcrossTheWrap, AReadingOfExactlyZeroStartsTheClockAfresh) {
  // LastUpdate 0 means that the clock has not been updated yet, so a frame that ends on the
  // reading 0 is followed by a first update again: speed 1, a new counting window.
  static int now;
  now = -33;
  Platform::SetTimeSource([] { return now; }, [](int) {});
  TApp::InitState();
  TApp::Update();
  now = 0;
  TApp::Update();
  EXPECT_NEAR(TApp::Speed(), 33 / (1000.0f / 60), 1e-4);
  now = 17;
  TApp::Update();
  EXPECT_EQ(TApp::Speed(), 1.0f);
  EXPECT_EQ(TApp::Time(), 17);
  EXPECT_EQ(TApp::FPSStart, 17);
  Platform::SetTimeSource(nullptr, nullptr);
}

}  // namespace
