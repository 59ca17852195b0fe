#include "Platform/Sound.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "Platform/UnseenSpan.h"

namespace Platform {

namespace {

enum class State { Untried, Open, Silent };

// The device and the mix it plays. Closed before the mix goes, also at the program's exit,
// so that the device's thread never mixes into a mixer that is gone.
struct Device {
  State state = State::Untried;
  SDL_AudioDeviceID id = 0;
  SDL_AudioSpec obtained{};
  std::unique_ptr<TMixer> mixer;

  ~Device() { Close(); }

  void Close() {
    if (state == State::Open) {
      SDL_CloseAudioDevice(id);  // waits for the device's thread to end
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      SetUnseenSpanHooks({});
    }
    mixer.reset();
    id = 0;
    state = State::Untried;
  }
};
Device device;

void MixInto(void* mixer, Uint8* stream, int bytes) {
  static_cast<TMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), bytes / 8);
}

// SDL holds the device's lock around each buffer it mixes, so once a pause returns no
// buffer is being mixed, and none is until the window is seen again.
void PauseWhileUnseen() { SDL_PauseAudioDevice(device.id, 1); }
void ResumeWhenSeen() { SDL_PauseAudioDevice(device.id, 0); }

bool Silent(const char* reason) {
  std::fprintf(stderr, "sound: no audio device (%s); the game runs silent\n", reason);
  device.state = State::Silent;
  return false;
}

TMixer* Mixer() { return OpenSoundDevice() ? device.mixer.get() : nullptr; }

}  // namespace

bool OpenSoundDevice() {
  if (device.state != State::Untried) return device.state == State::Open;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Silent(SDL_GetError());
  device.mixer = std::make_unique<TMixer>();
  SDL_AudioSpec wanted{};
  wanted.freq = kSoundRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = kSoundBufferFrames;
  wanted.callback = MixInto;
  wanted.userdata = device.mixer.get();
  // No change allowed: the mix always gets the format and buffer asked for, and SDL converts
  // for hardware that wants another.
  device.id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &device.obtained, 0);
  if (device.id == 0) {
    const bool silent = Silent(SDL_GetError());
    device.mixer.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return silent;
  }
  device.state = State::Open;
  SetUnseenSpanHooks({PauseWhileUnseen, ResumeWhenSeen});
  SDL_PauseAudioDevice(device.id, 0);
  return true;
}

void CloseSoundDevice() { device.Close(); }

bool SoundDeviceOpen() { return device.state == State::Open; }
bool SoundPaused() {
  return SoundDeviceOpen() && SDL_GetAudioDeviceStatus(device.id) == SDL_AUDIO_PAUSED;
}
int SoundBufferFramesObtained() { return SoundDeviceOpen() ? device.obtained.samples : 0; }
const char* SoundDriver() {
  const char* name = SoundDeviceOpen() ? SDL_GetCurrentAudioDriver() : nullptr;
  return name ? name : "";
}

TSoundVoice PlaySound(const Ref<TSound>& sound, float volume, bool loop) {
  TMixer* mixer = Mixer();
  return mixer ? mixer->Play(sound, volume, loop) : TSoundVoice{};
}
bool StopSound(TSoundVoice voice) { return SoundDeviceOpen() && device.mixer->Stop(voice); }
bool SetSoundVolume(TSoundVoice voice, float volume) {
  return SoundDeviceOpen() && device.mixer->SetVolume(voice, volume);
}
bool SoundPlaying(TSoundVoice voice) { return SoundDeviceOpen() && device.mixer->Playing(voice); }
bool StopAllSounds() { return SoundDeviceOpen() && device.mixer->StopAll(); }
bool SetMasterVolume(float volume) {
  TMixer* mixer = Mixer();
  return mixer && mixer->SetMasterVolume(volume);
}
bool PlayMusic(const Ref<TMusic>& music, float volume) {
  TMixer* mixer = Mixer();
  return mixer && music && mixer->PlayMusic(music, volume);
}
bool StopMusic() { return SoundDeviceOpen() && device.mixer->StopMusic(); }
bool SetMusicVolume(float volume) {
  TMixer* mixer = Mixer();
  return mixer && mixer->SetMusicVolume(volume);
}

std::uint64_t MixedSoundFrames() { return SoundDeviceOpen() ? device.mixer->MixedFrames() : 0; }
std::uint64_t LastSoundCommand() { return SoundDeviceOpen() ? device.mixer->LastCommand() : 0; }
bool FrameOfSoundCommand(std::uint64_t number, std::uint64_t& frame) {
  return SoundDeviceOpen() && device.mixer->FrameOfCommand(number, frame);
}

}  // namespace Platform
