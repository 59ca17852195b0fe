// What words on screen cost, in SDL's offscreen video driver with Mesa.
//   WrapChatLog:      a full chat log (1000 lines of about 60 characters) wrapped again after
//                     its width changed, the most a text box ever wraps at once.
//   AddLineToFullLog: one line added to a full, followed log: wrapped alone, the oldest dropped.
//   WordsFrame:       one frame of a window holding a label, that log and a gauge with text,
//                     nothing changing (each iteration reads a pixel back to wait for GL).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Class/Interface/TUIGauge.h"
#include "Class/Interface/TUITextBox.h"
#include "Class/Interface/TUITextLine.h"
#include "Game.h"
#include "Platform/Draw.h"
#include "Platform/Graphics.h"
#include "Shell.h"
#include "TimedFrames.h"

namespace {

std::string ChatLine(int i) {
  return "player" + std::to_string(i % 17) + ": line " + std::to_string(i) +
         " of the lobby's chat, long enough to wrap";
}

void Fill(TUITextBox& box) {
  for (int i = 0; i < TUITextBox::DefaultMaxLines; ++i) box.AddLine(ChatLine(i));
}

void WrapChatLog(benchmark::State& state) {
  TUITextBox box;
  box.W = 300;
  box.H = 200;
  Fill(box);
  int width = 300;
  for (auto _ : state) {
    width = width == 300 ? 301 : 300;  // a change of width rewraps every line
    box.W = width;
    benchmark::DoNotOptimize(box.RowCount());
  }
  state.counters["rows"] = box.RowCount();
}
BENCHMARK(WrapChatLog)->Unit(benchmark::kMicrosecond);

void AddLineToFullLog(benchmark::State& state) {
  TUITextBox box;
  box.W = 300;
  box.H = 200;
  box.Follow(true);
  Fill(box);
  benchmark::DoNotOptimize(box.RowCount());
  int i = TUITextBox::DefaultMaxLines;
  for (auto _ : state) box.AddLine(ChatLine(i++));
}
BENCHMARK(AddLineToFullLog);

bool Startup() {
  if (!Game::OpenShell(DispatchFor<TUIKinds::With<TUITextLine, TUITextBox, TUIGauge>>))
    return false;
  TInterface::Init();
  auto window = TUIWindow::Create(100, 100, 400, 300, "Lobby", 0);
  TUITextLine::Create(window, 10, 0, 360, 16, "Welcome to the lobby", UIAlign::Centre);
  auto box = TUITextBox::Create(window, 10, 20, 360, 220);
  Fill(*box);
  box->Follow(true);
  auto gauge = TUIGauge::Create(window, 10, 250, 200, 20, 0, 100, 70);
  gauge->Text = "70 of 100";
  return true;
}

void WordsFrame(benchmark::State& state) {
  static const bool opened = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return Startup();
  }();
  if (!opened) return state.SkipWithError(Platform::GraphicsError().c_str());
  Bench::TimeFrames(state);
}
BENCHMARK(WordsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
