// What loading a picture costs, beside libpng's own simplified reading of the same file.
//   LibpngReadsFile:  png_image_begin_read_from_file and png_image_finish_read into one buffer,
//                     as a program calling libpng itself would read it (the floor).
//   ShellLoadsPixmap: Platform::LoadPixmapFile: the file read through SDL, checked against the
//                     limits and decoded into a new pixmap.
//   ShellLoadsImage:  Platform::LoadImageFile: that, made into an image the renderer draws (its
//                     texture uploaded; SDL's offscreen video driver with Mesa).
// The picture is 1024 x 768 RGBA, written into a temporary folder at start: smooth gradients
// with a little noise, so that it compresses as a painted picture does, not as a flat one.
// Compare the medians of several repetitions (the optimised build, scripts/test's):
//   build/bench/varnel_picture_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Platform/Graphics.h"
#include "Platform/ImageFile.h"
#include "PngFiles.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

std::string PicturePath() {
  static const std::string path = [] {
    const auto folder = std::filesystem::temp_directory_path() / "varnel-picture-bench";
    std::filesystem::create_directories(folder);
    PngPicture picture;
    picture.width = kWidth;
    picture.height = kHeight;
    picture.colorType = 6;
    picture.samples.resize(static_cast<std::size_t>(kWidth) * kHeight * 4);
    std::mt19937 noise(1);
    std::size_t i = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const int grain = static_cast<int>(noise() % 9) - 4;
        picture.samples[i++] = static_cast<std::uint16_t>(std::clamp(x / 4 + grain, 0, 255));
        picture.samples[i++] = static_cast<std::uint16_t>(std::clamp(y / 3 + grain, 0, 255));
        picture.samples[i++] = static_cast<std::uint16_t>(std::clamp((x + y) / 7 + grain, 0, 255));
        picture.samples[i++] = static_cast<std::uint16_t>(x < 64 || y < 64 ? 128 : 255);
      }
    const std::string file = (folder / "picture.png").string();
    if (!WriteFileBytes(file, EncodePng(picture))) std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return file;
  }();
  return path;
}

void LibpngReadsFile(benchmark::State& state) {
  const std::string path = PicturePath();
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
  for (auto _ : state) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
      state.SkipWithError(image.message);
      return;
    }
    image.format = PNG_FORMAT_RGBA;
    // A fresh buffer for each picture, as a loader gives each picture its own memory.
    std::vector<std::uint8_t> out(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) {
      state.SkipWithError(image.message);
      return;
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(LibpngReadsFile)->Unit(benchmark::kMillisecond);

void ShellLoadsPixmap(benchmark::State& state) {
  const std::string path = PicturePath();
  for (auto _ : state) {
    Platform::Ref<Platform::TPixmap> pixmap = Platform::LoadPixmapFile(path);
    if (!pixmap) {
      state.SkipWithError("the picture did not load");
      return;
    }
    benchmark::DoNotOptimize(pixmap.get());
  }
}
BENCHMARK(ShellLoadsPixmap)->Unit(benchmark::kMillisecond);

void ShellLoadsImage(benchmark::State& state) {
  const std::string path = PicturePath();
  static const bool opened = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return Platform::Graphics(1024, 768);
  }();
  if (!opened) {
    state.SkipWithError(Platform::GraphicsError().c_str());
    return;
  }
  for (auto _ : state) {
    Platform::Ref<Platform::TImage> image = Platform::LoadImageFile(path);
    if (!image) {
      state.SkipWithError("the picture did not load");
      return;
    }
    benchmark::DoNotOptimize(image.get());
  }
}
BENCHMARK(ShellLoadsImage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
