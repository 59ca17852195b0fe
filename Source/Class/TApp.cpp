/*
 * Turns millisecond readings into a speed factor per frame and a measured rate per window, all in
 * static state. InitState must run before Update, which divides by TargetFPS. Pause stops Update
 * until Resume.
 */
#include "Class/TApp.h"

#include <cstdint>

#include "Platform/System.h"

int TApp::MeasuredFPS;
int TApp::FrameCount;
int TApp::CurrentTime;
int TApp::PauseTime;
float TApp::SpeedFactor;
int TApp::TargetFPS;
float TApp::FrameTime;
int TApp::LastUpdate;
int TApp::FPSStart;

namespace {
// Int subtraction that wraps like the 32-bit clock instead of overflowing.
int Since(int later, int earlier) {
  return static_cast<int>(static_cast<std::uint32_t>(later) - static_cast<std::uint32_t>(earlier));
}
}  // namespace

void TApp::InitState() {
  MeasuredFPS = 0;
  FrameCount = 0;
  CurrentTime = 0;
  PauseTime = 0;
  SpeedFactor = 1.0f;
  TargetFPS = 60;
  FrameTime = 1000.0f / 60;
  LastUpdate = 0;
  FPSStart = 0;
}

int TApp::Update() {
  if (PauseTime != 0) return 0;
  FrameTime = 1000.0f / static_cast<float>(TargetFPS);
  int time = Platform::Millisecs();
  // Zero means there is no earlier reading to measure from.
  if (LastUpdate == 0) {
    SpeedFactor = 1.0f;
    LastUpdate = CurrentTime = FPSStart = time;
  } else {
    int elapsed = Since(time, LastUpdate);
    if (elapsed == 0) {
      elapsed = 1;
      Platform::Delay(1);
      // Subtracting -1 adds the slept millisecond with wraparound.
      time = Since(time, -1);
    }
    // At 60 fps FrameTime is about 16.67, so 33 ms gives about 1.98.
    SpeedFactor = static_cast<float>(elapsed) / FrameTime;
    CurrentTime = LastUpdate = time;
  }
  ++FrameCount;
  const int window = Since(CurrentTime, FPSStart);
  if (window >= 1000) {
    MeasuredFPS = static_cast<int>(FrameCount / (window / 1000.0));
    FPSStart = CurrentTime;
    FrameCount = 0;
  }
  return 0;
}

int TApp::Pause() {
  if (PauseTime != 0) return 0;
  PauseTime = Platform::Millisecs();
  return 0;
}

int TApp::Resume() {
  if (PauseTime == 0) return 0;
  // Shifts LastUpdate by the pause: 1000, paused from 1010 to 5010, becomes 5000, keeping the 10
  // ms already run.
  if (LastUpdate != 0) LastUpdate = Since(LastUpdate, -Since(Platform::Millisecs(), PauseTime));
  PauseTime = 0;
  return 0;
}

void TApp::Close() { Platform::End(0); }
