// The mix: what is playing, summed into the device's buffers, apart from the device so that it
// can be run and checked without one (Sound.h drives it from the device's thread).
//
// Two sides, each on one thread: the program's calls (Play, Stop, the volumes) only put a
// command into a fixed queue, lock-free (one writer, one reader), so they never wait for the
// mix; Mix, on the device's thread, takes every command queued at the start of the buffer it
// fills, so a command takes effect at the first frame of the next buffer, never within one.
// A buffer is the sum, over the playing voices, of sample x the voice's volume, plus the music
// x its volume, all x the master volume, each sample clamped to [-1, 1].
// kVoices effects play at once; a play when all are busy is refused (no voice). A voice is
// named by its slot and a generation, so a handle kept after its sound ended names nothing and
// a call with it does nothing, even when another sound took its slot. Nothing here takes
// memory from the C++ heap once constructed (the music's decoder, libvorbis, keeps its own);
// the sounds and music played are held until the mix has let them go.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "Platform/SoundFile.h"

namespace Platform {

constexpr int kVoices = 32;

// An effect playing; a default one (false) is no voice.
struct TSoundVoice {
  int slot = -1;
  std::uint32_t generation = 0;
  explicit operator bool() const { return slot >= 0; }
};

class TMixer {
 public:
  TMixer();
  TMixer(const TMixer&) = delete;
  TMixer& operator=(const TMixer&) = delete;

  // --- The program's thread. Volumes are clamped to [0, 1] (not a number: 0). A call that
  // finds the queue full (more than kQueue commands within one buffer) does nothing and says
  // so, as does one naming no voice, or one that ended.
  TSoundVoice Play(const Ref<TSound>& sound, float volume = 1, bool loop = false);
  bool Stop(TSoundVoice voice);
  bool SetVolume(TSoundVoice voice, float volume);
  // Until the mix has played its end, or taken a stop for it.
  bool Playing(TSoundVoice voice) const;
  bool StopAll();
  bool SetMasterVolume(float volume);
  // Music plays from its start, looped, in place of any other; Null stops it.
  bool PlayMusic(const Ref<TMusic>& music, float volume = 1);
  bool StopMusic() { return PlayMusic(nullptr); }
  bool SetMusicVolume(float volume);
  // The number of the last command queued (1 for the first).
  std::uint64_t LastCommand() const { return queued_; }

  // --- Either thread: how far the mix has got.
  std::uint64_t MixedFrames() const { return mixed_.load(std::memory_order_acquire); }
  std::uint64_t CommandsTaken() const { return taken_.load(std::memory_order_acquire); }
  // The frame (counted from the first mixed) at which command number took effect; false while
  // it is not taken yet, or so long ago that kQueue later ones took its record.
  bool FrameOfCommand(std::uint64_t number, std::uint64_t& frame) const;

  // --- The device's thread: the next frames frames, stereo, into out.
  void Mix(float* out, int frames);

  static constexpr int kQueue = 256;

 private:
  enum class Kind : std::uint8_t { Play, Stop, Volume, StopAll, Master, Music, MusicVolume };
  struct Command {
    Kind kind;
    bool loop;
    int slot;
    std::uint32_t generation;
    float volume;
    const TSound* sound;
    TMusic* music;
  };
  struct Voice {
    const TSound* sound = nullptr;  // null: free
    std::size_t at = 0;
    float volume = 0;
    bool loop = false;
    std::uint32_t generation = 0;
  };

  bool Queue(const Command& command);
  void Take(const Command& command);
  void End(Voice& voice, int slot);
  void Release();

  // Program side.
  std::uint64_t queued_ = 0;
  std::uint32_t issued_[kVoices] = {};
  Ref<TSound> held_[kVoices];
  Ref<TMusic> music_;
  // Music let go by the program, held until the mix has taken the command that let it go.
  struct Retired {
    Ref<TMusic> music;
    std::uint64_t command = 0;
  };
  Retired retired_[4];

  // Shared.
  Command queue_[kQueue];
  std::atomic<std::uint64_t> written_{0}, read_{0};
  std::atomic<std::uint32_t> ended_[kVoices];
  std::atomic<std::uint64_t> mixed_{0}, taken_{0};
  std::atomic<std::uint64_t> takenAt_[kQueue];

  // Mix side.
  Voice voices_[kVoices];
  TMusic* playing_ = nullptr;
  float musicVolume_ = 1, master_ = 1;
  static constexpr int kMusicPiece = 512;
  float musicBuffer_[kMusicPiece * 2];
};

}  // namespace Platform
