/*
 * Carries the program's calls to the device's thread through a ring of commands, and sums the
 * playing effects and music there. Commands hold bare pointers, so the program's side keeps
 * references in held_, music_ and retired_ until the mix reports, through ended_ and taken_, that
 * it is done with them. Release then drops them on the program's thread, not in Mix. A slot is
 * free when its ended_ equals its issued_.
 */
#include "Platform/SoundMix.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// NaN is tested first because clamp would hand it back unchanged.
float Volume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

// With ended_ equal to issued_ (both 0) every slot starts free; its first play gets generation 1.
TMixer::TMixer() {
  for (auto& ended : ended_) ended.store(0, std::memory_order_relaxed);
  for (auto& at : takenAt_) at.store(0, std::memory_order_relaxed);
}

// --- The program's side ---------------------------------------------------------------------

bool TMixer::Queue(const Command& command) {
  const std::uint64_t written = written_.load(std::memory_order_relaxed);
  // The difference is the number of commands waiting. With 300 written and 44 read, 256 wait, and
  // entry 300 % 256 = 44 still holds an unread one, so the call is refused.
  if (written - read_.load(std::memory_order_acquire) >= kQueue) return false;
  queue_[written % kQueue] = command;
  written_.store(written + 1, std::memory_order_release);
  ++queued_;
  return true;
}

// What the mix has let go of: the effects whose voices ended, the music it no longer plays.
void TMixer::Release() {
  for (int slot = 0; slot < kVoices; ++slot)
    if (held_[slot] && ended_[slot].load(std::memory_order_acquire) == issued_[slot])
      held_[slot].reset();
  const std::uint64_t taken = CommandsTaken();
  for (Retired& r : retired_)
    if (r.music && taken >= r.command) r.music.reset();
}

TSoundVoice TMixer::Play(const Ref<TSound>& sound, float volume, bool loop) {
  Release();
  if (!sound || sound->Frames() == 0) return {};
  int slot = 0;
  while (slot < kVoices && ended_[slot].load(std::memory_order_acquire) != issued_[slot]) ++slot;
  if (slot == kVoices) return {};
  const std::uint32_t generation = issued_[slot] + 1;
  // The mix may read the sound before held_ is set; the caller's reference keeps it alive until
  // then. On a full queue issued_ is unchanged, so the slot stays free.
  if (!Queue({Kind::Play, loop, slot, generation, Volume(volume), sound.get(), nullptr})) return {};
  issued_[slot] = generation;
  held_[slot] = sound;
  return {slot, generation};
}

// True as soon as Play returns a voice, even before it is mixed, and after Stop until the mix
// takes that command.
bool TMixer::Playing(TSoundVoice voice) const {
  return voice && voice.slot < kVoices && issued_[voice.slot] == voice.generation &&
         ended_[voice.slot].load(std::memory_order_acquire) != voice.generation;
}

bool TMixer::Stop(TSoundVoice voice) {
  return Playing(voice) &&
         Queue({Kind::Stop, false, voice.slot, voice.generation, 0, nullptr, nullptr});
}

bool TMixer::SetVolume(TSoundVoice voice, float volume) {
  return Playing(voice) &&
         Queue({Kind::Volume, false, voice.slot, voice.generation, Volume(volume), nullptr, nullptr});
}

bool TMixer::StopAll() { return Queue({Kind::StopAll, false, -1, 0, 0, nullptr, nullptr}); }

bool TMixer::SetMasterVolume(float volume) {
  return Queue({Kind::Master, false, -1, 0, Volume(volume), nullptr, nullptr});
}

bool TMixer::SetMusicVolume(float volume) {
  return Queue({Kind::MusicVolume, false, -1, 0, Volume(volume), nullptr, nullptr});
}

bool TMixer::PlayMusic(const Ref<TMusic>& music, float volume) {
  Release();
  // The music playing now stays held until the mix has taken this command.
  Retired* spare = nullptr;
  for (Retired& r : retired_)
    if (!r.music) spare = &r;
  // Each piece replaced needs an entry until the mix catches up: four replaced between two buffers
  // fill retired_, and a fifth is refused.
  if (music_ && !spare) return false;
  if (!Queue({Kind::Music, false, -1, 0, Volume(volume), nullptr, music.get()})) return false;
  // queued_ is now the number of the command just queued; Release drops the old music once
  // CommandsTaken reaches it.
  if (music_) *spare = {std::move(music_), queued_};
  music_ = music;
  return true;
}

bool TMixer::FrameOfCommand(std::uint64_t number, std::uint64_t& frame) const {
  const std::uint64_t taken = CommandsTaken();
  if (number == 0 || number > taken) return false;
  frame = takenAt_[(number - 1) % kQueue].load(std::memory_order_acquire);
  // Read again after: a later command may have taken the record meanwhile.
  return CommandsTaken() < number + kQueue;
}

// --- The mix's side ---------------------------------------------------------------------------

void TMixer::End(Voice& voice, int slot) {
  // The pointer is cleared before ended_ is published: from that store on, the program may free
  // the sound and reuse the slot.
  voice.sound = nullptr;
  ended_[slot].store(voice.generation, std::memory_order_release);
}

void TMixer::Take(const Command& c) {
  Voice* voice = c.slot >= 0 ? &voices_[c.slot] : nullptr;
  // A voice can reach its end after the program queued a Stop or Volume for it; the late command
  // is then dropped.
  const bool named = voice && voice->sound && voice->generation == c.generation;
  switch (c.kind) {
    case Kind::Play:
      *voice = {c.sound, 0, c.volume, c.loop, c.generation};
      break;
    case Kind::Stop:
      if (named) End(*voice, c.slot);
      break;
    case Kind::Volume:
      if (named) voice->volume = c.volume;
      break;
    // Ends effects only; the music goes on, and so do plays queued after this command.
    case Kind::StopAll:
      for (int slot = 0; slot < kVoices; ++slot)
        if (voices_[slot].sound) End(voices_[slot], slot);
      break;
    case Kind::Master:
      master_ = c.volume;
      break;
    case Kind::Music:
      playing_ = c.music;
      musicVolume_ = c.volume;
      // Rewinding here keeps the decoder on the mix's thread; playing the current music again
      // restarts it.
      if (playing_) playing_->Rewind();
      break;
    case Kind::MusicVolume:
      musicVolume_ = c.volume;
      break;
  }
}

void TMixer::Mix(float* out, int frames) {
  const std::uint64_t start = mixed_.load(std::memory_order_relaxed);
  // Every command queued by now takes effect at this buffer's first frame.
  const std::uint64_t written = written_.load(std::memory_order_acquire);
  std::uint64_t read = read_.load(std::memory_order_relaxed);
  for (; read < written; ++read) {
    Take(queue_[read % kQueue]);
    const std::uint64_t number = taken_.load(std::memory_order_relaxed) + 1;
    // The frame is stored before the count, so a reader that sees the command taken finds its
    // frame.
    takenAt_[(number - 1) % kQueue].store(start, std::memory_order_release);
    taken_.store(number, std::memory_order_release);
  }
  read_.store(read, std::memory_order_release);

  std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
  for (int slot = 0; slot < kVoices; ++slot) {
    Voice& voice = voices_[slot];
    float* o = out;
    for (std::size_t left = static_cast<std::size_t>(frames); voice.sound && left > 0;) {
      const std::size_t length = voice.sound->Frames();
      // Each pass runs to the end of the buffer or of the sound, whichever is nearer. A looped
      // sound of 100 frames at frame 90, with 30 to fill, adds 10, returns to 0 and adds 20.
      const std::size_t n = std::min(left, length - voice.at);
      const float* s = voice.sound->Samples() + 2 * voice.at;
      for (std::size_t i = 0; i < 2 * n; ++i) o[i] += s[i] * voice.volume;
      o += 2 * n;
      left -= n;
      voice.at += n;
      if (voice.at == length) {
        voice.at = 0;
        if (!voice.loop) End(voice, slot);
      }
    }
  }
  if (playing_) {
    for (int done = 0; done < frames;) {
      const int n = std::min(kMusicPiece, frames - done);
      playing_->Stream(musicBuffer_, n);
      float* o = out + 2 * done;
      for (int i = 0; i < 2 * n; ++i) o[i] += musicBuffer_[i] * musicVolume_;
      done += n;
    }
  }
  // Samples are numbers (SoundFile.h), but sums of extreme ones can overflow to infinities of
  // both signs and meet: what is not a number goes out as silence.
  for (std::size_t i = 0; i < 2 * static_cast<std::size_t>(frames); ++i) {
    const float v = out[i] * master_;
    out[i] = std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f);
  }
  mixed_.store(start + static_cast<std::uint64_t>(frames), std::memory_order_release);
}

}  // namespace Platform
