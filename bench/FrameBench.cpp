// Frame costs through the real renderer, in SDL's offscreen video driver with Mesa.
//   EmptyFrame:   clear and present only, the floor any frame pays.
//   FillOnceFrame: clear, one image over every pixel, present: the cost to aim at.
//   ProgramFrame: one frame of the program after start-up (clock, mouse, interface, present).
//   UnicodeLineFirstDraw: a frame with one line of the program's text, 80 distinct glyphs
//     (40 wide, 40 narrow), each placed in the atlas and sent to the GPU as if never drawn.
//   UnicodeLineSteady: the same line once its glyphs are in the atlas.
//   ShellTextLine: the shell's own text over as many pixels (120 Latin letters), to compare.
// Each iteration ends by reading one pixel back, which waits until GL has finished the
// frame: the renderer works asynchronously, so without it only the queuing would be timed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "Game.h"
#include "TimedFrames.h"
#include "Platform/Draw.h"
#include "Platform/FontAtlas.h"
#include "Platform/Graphics.h"
#include "Platform/Text.h"
#include "Platform/Utf8.h"

namespace {

bool Open() {
  static const bool opened = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return Game::Startup();
  }();
  return opened;
}

void EmptyFrame(benchmark::State& state) {
  if (!Open()) return state.SkipWithError(Platform::GraphicsError().c_str());
  for (auto _ : state) {
    Platform::Flip(0);
    Platform::Cls();
    benchmark::DoNotOptimize(Platform::GrabPixmap(0, 0, 1, 1));
  }
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond);

// The goal a program frame is measured against: clearing, presenting and filling every
// pixel once with an image.
void FillOnceFrame(benchmark::State& state) {
  if (!Open()) return state.SkipWithError(Platform::GraphicsError().c_str());
  auto image = Platform::LoadImage(Platform::CreatePixmap(1, 2, Platform::PF_I8, 4), -1);
  for (auto _ : state) {
    Platform::DrawImageRect(image, 0, 0, 1024, 768);
    Platform::Flip(0);
    Platform::Cls();
    benchmark::DoNotOptimize(Platform::GrabPixmap(0, 0, 1, 1));
  }
}
BENCHMARK(FillOnceFrame)->Unit(benchmark::kMicrosecond);

void ProgramFrame(benchmark::State& state) {
  if (!Open()) return state.SkipWithError(Platform::GraphicsError().c_str());
  Bench::TimeFrames(state);
}
BENCHMARK(ProgramFrame)->Unit(benchmark::kMicrosecond);

// 40 ideographs from U+4E00 on, each followed by a Cyrillic letter: 960 pixels, all shown.
const std::string& UnicodeLine() {
  static const std::string line = [] {
    std::string text;
    for (char32_t i = 0; i < 40; ++i) {
      Platform::Utf8::Append(text, 0x4E00 + i * 7);
      Platform::Utf8::Append(text, 0x0410 + i);
    }
    return text;
  }();
  return line;
}

void UnicodeLineFirstDraw(benchmark::State& state) {
  if (!Open()) return state.SkipWithError(Platform::GraphicsError().c_str());
  for (auto _ : state) {
    Platform::Render::FontAtlas::Restart();
    Platform::DrawUnicodeText(UnicodeLine(), 0, 100);
    Platform::Flip(0);
    Platform::Cls();
    benchmark::DoNotOptimize(Platform::GrabPixmap(0, 0, 1, 1));
  }
}
BENCHMARK(UnicodeLineFirstDraw)->Unit(benchmark::kMicrosecond);

void UnicodeLineSteady(benchmark::State& state) {
  if (!Open()) return state.SkipWithError(Platform::GraphicsError().c_str());
  Platform::DrawUnicodeText(UnicodeLine(), 0, 100);
  for (auto _ : state) {
    Platform::DrawUnicodeText(UnicodeLine(), 0, 100);
    Platform::Flip(0);
    Platform::Cls();
    benchmark::DoNotOptimize(Platform::GrabPixmap(0, 0, 1, 1));
  }
}
BENCHMARK(UnicodeLineSteady)->Unit(benchmark::kMicrosecond);

void ShellTextLine(benchmark::State& state) {
  if (!Open()) return state.SkipWithError(Platform::GraphicsError().c_str());
  std::string line;
  for (int i = 0; i < 120; ++i) line += char('a' + i % 26);
  for (auto _ : state) {
    Platform::DrawText(line, 0, 100);
    Platform::Flip(0);
    Platform::Cls();
    benchmark::DoNotOptimize(Platform::GrabPixmap(0, 0, 1, 1));
  }
}
BENCHMARK(ShellTextLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
