// varnel_frames: the program's start-up and frames, timed in a real window on $DISPLAY.
//
//   varnel_frames [--seconds S | --frames F] [--windows N | --empty | --typing] [--drag]
//                 [--listen] [--scale N]
//
// The timed frame is the program's own frame without the clock's same-millisecond sleep:
// the exit test (which collects the window system's events), the mouse, the interface,
// Flip and Cls. Unpaced. Prints one "name value" pair per line; after the run it also times
// the two kinds of input query (--listen: the frames run a step, as a game built on the shell
// does, that asks after the front window's widgets and reads every notice) (--typing: a window
// of typing fields, one focused, with text, compositions and editing keys every frame) (the
// frame's first,
// which collects the window system's events, and the rest, which read the frame's snapshot).
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Game.h"
#include "PeakMemory.h"
#include "Platform/Graphics.h"
#include "Platform/Input.h"
#include "Platform/RenderStats.h"
#include "Platform/Scale.h"
#include "Scene.h"

namespace {

using Clock = std::chrono::steady_clock;

// As early in the process as C++ reaches: before main, after the program was loaded.
const Clock::time_point processStart = Clock::now();

double MsSince(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

struct Options {
  double seconds = 5;
  long frames = 0;  // > 0: exactly this many frames, no warm-up
  int windows = 0;
  Bench::Scene scene = Bench::Scene::Demonstration;
  bool drag = false;
  bool listen = false;
  int scale = 1;  // the picture shown with each pixel scale x scale (presenting's cost)
};

[[noreturn]] void Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [--seconds S | --frames F] [--windows N | --empty | --typing] [--drag] "
               "[--listen] [--scale N]\n",
               program);
  std::exit(2);
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (arg == "--drag") {
      o.drag = true;
    } else if (arg == "--listen") {
      o.listen = true;
    } else if (arg == "--typing") {
      o.scene = Bench::Scene::Typing;
    } else if (arg == "--empty") {
      o.scene = Bench::Scene::Empty;
    } else if (value && arg == "--seconds" && (o.seconds = std::atof(value)) > 0) {
      ++i;
    } else if (value && arg == "--frames" && (o.frames = std::atol(value)) > 0) {
      ++i;
    } else if (value && arg == "--scale" && Platform::ParseScale(value, o.scale)) {
      ++i;
    } else if (value && arg == "--windows" && (o.windows = std::atoi(value)) >= 0) {
      o.scene = Bench::Scene::Windows;
      ++i;
    } else {
      Usage(argv[0]);
    }
  }
  return o;
}

// Frame times in microseconds up to 100 ms, then in milliseconds up to 10 s: percentiles
// without storing every frame, so the run's own memory stays flat.
class Histogram {
 public:
  Histogram() : fine_(100000), coarse_(10000) {}
  void Add(double ms) {
    const auto us = static_cast<long>(ms * 1000);
    if (us < long(fine_.size()))
      ++fine_[us];
    else
      ++coarse_[std::min<long>(us / 1000, long(coarse_.size()) - 1)];
    ++count_;
  }
  double Percentile(double p) const {
    const long rank = static_cast<long>(p * double(count_ - 1));
    long seen = 0;
    for (std::size_t us = 0; us < fine_.size(); ++us)
      if ((seen += fine_[us]) > rank) return double(us) / 1000;
    for (std::size_t ms = 0; ms < coarse_.size(); ++ms)
      if ((seen += coarse_[ms]) > rank) return double(ms);
    return 0;
  }

 private:
  std::vector<long> fine_, coarse_;
  long count_ = 0;
};

// The program's exit test (which collects the window system's events) comes before each
// frame, as in the program; --empty polls the same way.
void TimedFrame(const Options& o, long step) {
  if (o.drag) Bench::DragStep(step);
  if (o.scene == Bench::Scene::Typing) Bench::TypingStep(step);
  if (o.scene == Bench::Scene::Empty) {
    Platform::Flip(0);
    Platform::Cls();
  } else {
    Game::UpdateAndPresent();
  }
}

// The cost of input queries: one that collects the window system's events (the first of a
// frame) and one that reads the frame's snapshot (every other), in microseconds.
void InputQueryCosts(double& collectingUs, double& snapshotUs) {
  constexpr int kCollecting = 2000, kSnapshot = 200000;
  volatile int sink = 0;
  Clock::time_point start = Clock::now();
  for (int i = 0; i < kCollecting; ++i) {
    Platform::NewInputFrame();
    sink = sink + Platform::MouseX();
  }
  collectingUs = MsSince(start) * 1000 / kCollecting;
  start = Clock::now();
  for (int i = 0; i < kSnapshot; ++i) sink = sink + Platform::MouseX();
  snapshotUs = MsSince(start) * 1000 / kSnapshot;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  Platform::SetShowing({o.scale, false});
  if (!Game::OpenShell()) {
    std::fprintf(stderr, "varnel_frames: cannot open the graphics window: %s\n",
                 Platform::GraphicsError().c_str());
    return 1;
  }
  Bench::CreateScene(o.scene, o.windows);
  if (o.listen) Game::SetStep(&Bench::Listen);
  std::printf("video_driver %s\n", Platform::VideoDriverName().c_str());
  std::printf("show_scale %d\n", Platform::ShowScale());

  long step = 0;
  if (Game::ExitRequested()) return 0;
  TimedFrame(o, step++);
  const double startupMs = MsSince(processStart);

  // Warm-up: the GL driver builds its code for each drawing state the frames use.
  if (o.frames == 0) {
    const auto warmEnd = Clock::now() + std::chrono::milliseconds(500);
    while (Clock::now() < warmEnd && !Game::ExitRequested()) TimedFrame(o, step++);
  }

  Histogram times;
  constexpr int kSlices = 10;
  std::array<double, kSlices> sliceMs{};
  std::array<long, kSlices> sliceFrames{};
  const long frames = o.frames > 0 ? o.frames - 1 : 0;  // the first one timed start-up
  const double runMs = o.seconds * 1000;
  Platform::ResetRenderStats();
  AllocationCounter::Start();
  const Clock::time_point runStart = Clock::now();
  long counted = 0;
  double elapsed = 0;
  for (;;) {
    if (o.frames > 0 ? counted >= frames : elapsed >= runMs) break;
    if (Game::ExitRequested()) break;
    const Clock::time_point frameStart = Clock::now();
    TimedFrame(o, step++);
    times.Add(MsSince(frameStart));
    elapsed = MsSince(runStart);
    const int slice = o.frames > 0 ? int(counted * kSlices / std::max<long>(frames, 1))
                                   : std::min(int(elapsed / runMs * kSlices), kSlices - 1);
    ++sliceFrames[slice];
    sliceMs[slice] = elapsed;  // the end of the slice's last frame
    ++counted;
  }
  const long allocations = AllocationCounter::Stop();
  const Platform::TRenderStats stats = Platform::RenderStats();

  std::vector<double> perFrame;
  double sliceStart = 0;
  for (int s = 0; s < kSlices; ++s) {
    if (sliceFrames[s] == 0) continue;
    perFrame.push_back((sliceMs[s] - sliceStart) / double(sliceFrames[s]));
    sliceStart = sliceMs[s];
  }
  std::sort(perFrame.begin(), perFrame.end());
  const double median = perFrame.empty() ? 0 : perFrame[perFrame.size() / 2];
  const double n = double(std::max<long>(counted, 1));
  double collectingUs = 0, snapshotUs = 0;
  InputQueryCosts(collectingUs, snapshotUs);

  std::printf("frames_per_second %.3f\n", counted > 0 ? counted / (elapsed / 1000) : 0.0);
  std::printf("ms_per_frame %.4f\n", median);
  std::printf("ms_per_frame_p99 %.4f\n", counted > 0 ? times.Percentile(0.99) : 0.0);
  std::printf("startup_ms %.1f\n", startupMs);
  std::printf("allocations_per_frame %.3f\n", double(allocations) / n);
  std::printf("draw_calls_per_frame %.2f\n", double(stats.DrawCalls) / n);
  std::printf("pixels_drawn_per_frame %.0f\n", double(stats.PixelsDrawn) / n);
  std::printf("peak_rss_kb %ld\n", Bench::PeakResidentKiB());
  std::printf("us_per_input_query_collecting_events %.3f\n", collectingUs);
  std::printf("us_per_input_query_from_snapshot %.4f\n", snapshotUs);
  std::fflush(stdout);
  std::_Exit(0);  // like the program: no static destructors after the context
}
