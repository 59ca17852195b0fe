// Sounds from WAV and Ogg Vorbis files, for programs that play sound (the shell plays none).
//
// An effect (TSound) is decoded once, at load, into the mix format: 32-bit float samples,
// stereo interleaved (left, right), at kSoundRate frames a second; a mono file plays the same
// on both sides, and another rate is resampled. WAV is read by SDL (PCM of 8 to 32 bits, float,
// A-law, mu-law, ADPCM), Ogg Vorbis by libvorbisfile (1 or 2 channels). Music (TMusic) is Ogg
// Vorbis kept as its file's bytes and decoded as it plays, never whole; at its end it goes on
// from its start without a gap.
// Refused, before memory is taken for the samples: a file over kMaxSoundFileBytes (before it is
// read), and an effect longer than kMaxEffectSeconds (from the WAV's header or the Ogg file's
// own length). A file that cannot be used gives Null and one line on stderr, "sound PATH:
// reason"; the program goes on. Paths are UTF-8 on every target. Built into the sound library
// (varnel_sounds), which brings libvorbisfile and libogg with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Object.h"

namespace Platform {

constexpr int kSoundRate = 48000;  // frames a second, of the mix and of every decoded effect
constexpr std::size_t kMaxSoundFileBytes = std::size_t{64} << 20;  // 64 MiB
constexpr int kMaxEffectSeconds = 60;

// An effect: its samples in the mix format, at least one frame.
class TSound : public TObject {
 public:
  explicit TSound(std::vector<float> samples) : samples_(std::move(samples)) {}
  const float* Samples() const { return samples_.data(); }  // left, right, left, ...
  std::size_t Frames() const { return samples_.size() / 2; }

 private:
  std::vector<float> samples_;
};

// Music: an Ogg Vorbis file decoded as it plays. Only the sound library's mixer reads it,
// from one thread at a time.
class TMusic : public TObject {
 public:
  struct Decoder;
  explicit TMusic(std::unique_ptr<Decoder> decoder);
  ~TMusic() override;
  // Its next frames in the mix format into out (count frames), from its start again after its
  // end. Fewer than count (the rest silence) only when the file's data is damaged where it
  // plays; it then gives nothing more, ever (load the file again to play it). Nothing is taken
  // from the C++ heap; going back to the start re-initialises libvorbis's decoder, in
  // libvorbis's own memory.
  int Stream(float* out, int count);
  // Back to its first frame (a stream that failed stays silent).
  void Rewind();
  // Its length in its own file's frames and rate.
  std::int64_t FileFrames() const;
  int FileRate() const;

 private:
  std::unique_ptr<Decoder> decoder_;
};

// Samples that are not numbers (infinities, NaN) come out as silence.
// The WAV or Ogg Vorbis file held in data as an effect; Null, and what is wrong in error, when it
// is neither or not one the limits allow.
Ref<TSound> DecodeSound(const std::uint8_t* data, std::size_t size, std::string& error);
Ref<TSound> DecodeWav(const std::uint8_t* data, std::size_t size, std::string& error);
Ref<TSound> DecodeVorbis(const std::uint8_t* data, std::size_t size, std::string& error);
// The Ogg Vorbis file held in data as music (a copy of the bytes is kept); Null, and error, when
// it is not one. Its pages are checked whole here, so damage found later is only in the sound.
Ref<TMusic> DecodeMusic(const std::uint8_t* data, std::size_t size, std::string& error);

// The file at path as an effect, or as music; Null, and the line on stderr, when it cannot be.
// Either opens the sound device first, if it is not open yet (Sound.h).
Ref<TSound> LoadSoundFile(std::string_view path);
Ref<TMusic> LoadMusicFile(std::string_view path);

}  // namespace Platform
