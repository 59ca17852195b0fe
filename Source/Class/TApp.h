// TApp: the application clock and process control, used only through its type-level state.
//
// Update, once per frame, measures the last frame against a 60 fps target (SpeedFactor),
// and counts frames to measure the achieved rate over windows of at least one second
// (MeasuredFPS). A frame that took no measurable time sleeps 1 ms and counts as 1 ms.
// Pause and Resume keep the paused span out of the frame time. Times are 32-bit
// millisecond readings (Platform::Millisecs), so differences survive the wrap.
#pragma once

class TApp {
 public:
  static int MeasuredFPS;
  static int FrameCount;
  static int CurrentTime;
  static int PauseTime;
  static float SpeedFactor;
  static int TargetFPS;
  static float FrameTime;
  static int LastUpdate;
  static int FPSStart;

  // Puts every global back to its start-up value.
  static void InitState();

  static int Update();
  static int Time() { return CurrentTime; }
  static float Speed() { return SpeedFactor; }
  static int FPS() { return MeasuredFPS; }
  static int Pause();
  static int Resume();
  // Ends the process with exit status 0.
  [[noreturn]] static void Close();
};
