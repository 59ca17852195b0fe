// Frame costs through the real renderer (SDL offscreen video driver; set SDL_VIDEODRIVER).
//   EmptyFrame:   clear and present only, the floor any frame pays.
//   ProgramFrame: one frame of the program after start-up (clock, mouse, interface, present).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "Game.h"
#include "Platform/Graphics.h"
#include "Platform/RenderStats.h"

namespace {

bool Open() {
  static const bool opened = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return Game::Startup();
  }();
  return opened;
}

void EmptyFrame(benchmark::State& state) {
  if (!Open()) return state.SkipWithError(Platform::GraphicsError().c_str());
  for (auto _ : state) {
    Platform::Flip(0);
    Platform::Cls();
  }
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond);

void ProgramFrame(benchmark::State& state) {
  if (!Open()) return state.SkipWithError(Platform::GraphicsError().c_str());
  Platform::ResetRenderStats();
  for (auto _ : state) Game::Frame();
  const auto& stats = Platform::RenderStats();
  state.counters["draw_calls"] =
      benchmark::Counter(double(stats.DrawCalls), benchmark::Counter::kAvgIterations);
  state.counters["quads"] =
      benchmark::Counter(double(stats.Quads), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ProgramFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
