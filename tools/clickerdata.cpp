// Build-machine tool: makes the Clicker's own art and sound (examples/clicker), drawn and
// synthesised here from nothing but arithmetic, so that every file the game ships is the
// project's work under its licence:
// In the data folder:
//   GFX/coin.png     a gold coin, 64 x 64, antialiased, transparent around it (libpng)
//   SFX/click.wav    a short tick, 16-bit mono
//   SFX/purchase.wav a rising four-note chime, 16-bit mono
//   SFX/music.ogg    an 8-second loop whose last sample leads into its first (libvorbisenc)
// (the sounds written by the tests' own WAV and Ogg Vorbis writers, tests/support/sound)
// and, in the icons folder, <size>.png: the coin at each size a desktop's icon theme takes.
// The files are kept in the repository; a test runs this tool again and requires the same
// bytes, so whoever changes the drawing or the sound commits what it makes. Nothing here reads
// the clock or a random source: the noise is a fixed linear congruential sequence and the Ogg
// stream's serial number is a constant.
//
// Usage: clicker_datagen <data folder> <icons folder>   (folders made as needed)
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "PngFiles.h"    // WriteFileBytes
#include "SoundFiles.h"  // Wav16, EncodeVorbis

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// --- The coin ----------------------------------------------------------------------------

struct Colour {
  double r, g, b, a;
};

// The coin's colour at (x, y) in a unit square (0 to 1 on both axes, y down): a disc with a
// darker rim, a raised inner ring and a five-pointed star in the middle, lit from the top
// left; outside the disc, transparent.
Colour CoinAt(double x, double y) {
  const double dx = x - 0.5, dy = y - 0.5;
  const double r = std::sqrt(dx * dx + dy * dy) / 0.47;  // 1 at the coin's edge
  if (r > 1) return {0, 0, 0, 0};
  // Light from the top left: brighter where the surface faces it.
  const double light = std::clamp(0.75 - 0.55 * (dx + dy), 0.25, 1.2);
  double shade;
  if (r > 0.86) {
    shade = 0.62;  // the rim
  } else if (r > 0.78) {
    shade = 1.05 - 0.6 * (r - 0.78) / 0.08;  // the ring's bevel
  } else {
    shade = 0.9;
    // The star: inside when the radius at this angle is under the star's outline there.
    const double angle = std::atan2(dy, dx) + kPi / 2;
    const double sector = std::fmod(angle + 20 * kPi, 2 * kPi / 5) / (2 * kPi / 5);  // 0 to 1
    const double edge = 0.22 + 0.26 * std::abs(1 - 2 * sector);  // inner 0.22, tips 0.48
    if (r < edge) shade = 1.12;
  }
  const double k = shade * light;
  return {std::min(1.0, 0.98 * k), std::min(1.0, 0.76 * k), std::min(1.0, 0.18 * k), 1};
}

// The coin at size x size, RGBA 8 bits a channel: each pixel the mean of 8 x 8 samples, the
// colour weighted by coverage, so that the edges are smooth against any background.
std::vector<std::uint8_t> DrawCoin(int size) {
  constexpr int kSamples = 8;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const Colour c = CoinAt((px + (sx + 0.5) / kSamples) / size,
                                  (py + (sy + 0.5) / kSamples) / size);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      std::uint8_t* out = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
      const auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
      out[0] = a > 0 ? byte(r / a) : 0;
      out[1] = a > 0 ? byte(g / a) : 0;
      out[2] = a > 0 ? byte(b / a) : 0;
      out[3] = byte(a / (kSamples * kSamples));
    }
  return rgba;
}

bool WritePng(const std::filesystem::path& path, int size, const std::vector<std::uint8_t>& rgba) {
  FILE* file = std::fopen(path.string().c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; ++y)
    png_write_row(png, &rgba[static_cast<std::size_t>(y) * size * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

// --- Sounds ------------------------------------------------------------------------------

constexpr int kWaveRate = 44100;
constexpr int kMusicRate = 22050;

// A fixed sequence of noise in -1 to 1.
struct Noise {
  std::uint32_t state = 12345;
  double Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / (1u << 23) - 1;
  }
};

// The frequency of a note, in semitones from A4 (440 Hz).
double Note(int semitones) { return 440 * std::pow(2.0, semitones / 12.0); }

std::vector<double> Click() {
  std::vector<double> out(kWaveRate * 40 / 1000);  // 40 ms
  Noise noise;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kWaveRate;
    out[i] = std::exp(-t * 180) * (0.5 * std::sin(2 * kPi * 2200 * t) + 0.35 * noise.Next());
  }
  return out;
}

// A bell-like note added into out from start: the fundamental and two partials, struck and
// fading.
void Chime(std::vector<double>& out, std::size_t start, double frequency, double gain) {
  for (std::size_t i = start; i < out.size(); ++i) {
    const double t = static_cast<double>(i - start) / kWaveRate;
    const double attack = std::min(1.0, t / 0.004);
    const double tone = std::sin(2 * kPi * frequency * t) +
                        0.4 * std::sin(2 * kPi * 2 * frequency * t) * std::exp(-t * 12) +
                        0.2 * std::sin(2 * kPi * 3.01 * frequency * t) * std::exp(-t * 20);
    out[i] += gain * attack * std::exp(-t * 7) * tone;
  }
}

std::vector<double> Purchase() {
  std::vector<double> out(kWaveRate * 600 / 1000);  // 0.6 s
  const int notes[] = {3, 7, 10, 15};               // C5, E5, G5, C6
  for (int n = 0; n < 4; ++n) Chime(out, kWaveRate * 70 / 1000 * n, Note(notes[n]), 0.22);
  // The end fades to silence over its last 50 ms, so that it stops without a click.
  const std::size_t fade = kWaveRate * 50 / 1000;
  for (std::size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<double>(i) / fade;
  return out;
}

// Eight seconds at 120 beats a minute: four bars of two seconds, a
// chord each (I vi IV V in C), a plucked bass on each beat and an arpeggio in eighths. Every
// note that rings past the end carries on at the start, so the loop has no seam.
std::vector<double> Music() {
  const std::size_t length = kMusicRate * 8;
  std::vector<double> out(length);
  const auto pluck = [&](std::size_t start, double frequency, double gain, double decay) {
    const std::size_t ring = kMusicRate * 3 / 2;
    for (std::size_t k = 0; k < ring; ++k) {
      const double t = static_cast<double>(k) / kMusicRate;
      const double tone = std::sin(2 * kPi * frequency * t) +
                          0.3 * std::sin(4 * kPi * frequency * t) * std::exp(-t * 6);
      out[(start + k) % length] += gain * std::min(1.0, t / 0.005) * std::exp(-t * decay) * tone;
    }
  };
  // Semitones from A4: the chord's root (bass) and its three notes (arpeggio).
  const int chords[4][4] = {{-21, 3, 7, 10}, {-24, 0, 3, 7}, {-28, -4, 0, 3}, {-26, -2, 2, 5}};
  const std::size_t bar = kMusicRate * 2, beat = bar / 4, eighth = beat / 2;
  for (int c = 0; c < 4; ++c) {
    for (int b = 0; b < 4; ++b) pluck(c * bar + b * beat, Note(chords[c][0]), 0.28, 5);
    const int order[8] = {1, 2, 3, 2, 1, 2, 3, 2};
    for (int e = 0; e < 8; ++e) pluck(c * bar + e * eighth, Note(chords[c][order[e]]), 0.12, 9);
  }
  return out;
}

std::int16_t Sample(double v) {
  return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
}

bool WriteWav(const std::filesystem::path& path, const std::vector<double>& samples) {
  std::vector<std::int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), Sample);
  return WriteFileBytes(path.string(), Wav16(pcm, 1, kWaveRate));
}

// Mono at 22,050 Hz and a low quality: a background loop of modest size. A constant serial
// number: the same bytes each time.
bool WriteOgg(const std::filesystem::path& path, const std::vector<double>& samples) {
  const std::vector<float> floats(samples.begin(), samples.end());
  const std::vector<std::uint8_t> ogg = EncodeVorbis(floats, 1, kMusicRate, 0x436c6b72, 0.2f,
                                                     "Clicker loop");
  return !ogg.empty() && WriteFileBytes(path.string(), ogg);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: clicker_datagen <data folder> <icons folder>\n");
    return 2;
  }
  const std::filesystem::path out = argv[1], icons = argv[2];
  std::error_code error;
  for (const auto& folder : {out / "GFX", out / "SFX", icons})
    std::filesystem::create_directories(folder, error);
  bool ok = WritePng(out / "GFX" / "coin.png", 64, DrawCoin(64));
  for (int size : kIconSizes)
    ok = WritePng(icons / (std::to_string(size) + ".png"), size, DrawCoin(size)) && ok;
  ok = WriteWav(out / "SFX" / "click.wav", Click()) && ok;
  ok = WriteWav(out / "SFX" / "purchase.wav", Purchase()) && ok;
  ok = WriteOgg(out / "SFX" / "music.ogg", Music()) && ok;
  if (!ok) std::fprintf(stderr, "clicker_datagen: could not write every file under %s and %s\n", argv[1], argv[2]);
  return ok ? 0 : 1;
}
