// Times whole program frames for a Google Benchmark case, with the draw calls and quads each
// frame sent, so that a change in time can be told from a change in what was drawn. The
// graphics must be open and the program's windows made.
#pragma once

#include <benchmark/benchmark.h>

#include "Game.h"
#include "Platform/Draw.h"
#include "Platform/RenderStats.h"

namespace Bench {

inline void TimeFrames(benchmark::State& state) {
  Platform::ResetRenderStats();
  for (auto _ : state) {
    Game::Frame();
    benchmark::DoNotOptimize(Platform::GrabPixmap(0, 0, 1, 1));  // waits for the frame's pixels
  }
  const auto& stats = Platform::RenderStats();
  state.counters["draw_calls"] =
      benchmark::Counter(double(stats.DrawCalls), benchmark::Counter::kAvgIterations);
  state.counters["quads"] =
      benchmark::Counter(double(stats.Quads), benchmark::Counter::kAvgIterations);
}

}  // namespace Bench
