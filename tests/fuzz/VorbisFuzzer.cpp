// Fuzzes the Ogg Vorbis decoder with any bytes, as an effect (decoded whole) and as music
// (streamed, looped): neither crashes or reads out of bounds (the sanitizers watch), a
// refusal always says why, what is accepted is within the limits with every sample a number,
// and where both take the file at the mix rate, the music's first frames, looped, are the
// effect's.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/SoundFile.h"

using namespace Platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const Ref<TSound> effect = DecodeVorbis(data, size, error);
  if (!effect && error.empty()) std::abort();
  if (effect) {
    const std::size_t frames = effect->Frames();
    if (frames < 1 || frames > std::size_t{kMaxEffectSeconds} * kSoundRate + 16) std::abort();
    for (std::size_t i = 0; i < 2 * frames; ++i)
      if (!std::isfinite(effect->Samples()[i])) std::abort();
  }
  error.clear();
  const Ref<TMusic> music = DecodeMusic(data, size, error);
  if (!music) {
    if (error.empty()) std::abort();
    return 0;
  }
  // Enough buffers to go round a short file a few times, and to rewind within it.
  constexpr int kBuffer = 256;
  std::vector<float> streamed;
  std::vector<float> buffer(2 * kBuffer);
  for (int round = 0; round < 24; ++round) {
    if (round == 12) music->Rewind();
    const int got = music->Stream(buffer.data(), kBuffer);
    if (got < 0 || got > kBuffer) std::abort();
    for (float s : buffer)
      if (!std::isfinite(s)) std::abort();
    if (round < 12) streamed.insert(streamed.end(), buffer.begin(), buffer.end());
  }
  if (effect && music->FileRate() == kSoundRate) {
    const std::size_t frames = effect->Frames();
    for (std::size_t i = 0; i < streamed.size(); ++i)
      if (streamed[i] != effect->Samples()[(i / 2) % frames * 2 + i % 2]) std::abort();
  }
  return 0;
}
