// Fuzzes the WAV decoder with any bytes: it never crashes or reads out of bounds (the sanitizers
// watch), a refusal always says why, and what it accepts is within the limits, in the mix
// format, every sample a number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/SoundFile.h"

using namespace Platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const Ref<TSound> sound = DecodeWav(data, size, error);
  if (!sound) {
    if (error.empty()) std::abort();
    return 0;
  }
  // Resampling may add a frame or two past the limit's exact length.
  const std::size_t frames = sound->Frames();
  if (frames < 1 || frames > std::size_t{kMaxEffectSeconds} * kSoundRate + 16) std::abort();
  for (std::size_t i = 0; i < 2 * frames; ++i)
    if (!std::isfinite(sound->Samples()[i])) std::abort();
  return 0;
}
