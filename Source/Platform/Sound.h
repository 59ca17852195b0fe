// Playing sounds: effects, several at once, and music, through the sound device (the sound
// library, varnel_sounds; the shell itself opens no device and plays nothing).
//
// The device opens when the program first loads or plays a sound: 32-bit float stereo at
// kSoundRate, in buffers of kSoundBufferFrames (5.3 ms), SDL converting for hardware that
// wants another format. A call takes effect at the start of the next buffer the device asks
// for (SoundMix.h), so what the program starts is heard within two buffers, 10.7 ms, plus
// what the system's own sound server adds. While the window cannot be seen the device pauses
// with the frames, and goes on with them.
// Without a device (none found, or it will not open: a server, a container) the program runs
// silent: one line on stderr says so, loading still works, and every play call does nothing
// and says it plays nothing. Calls are made on the program's thread.
#pragma once

#include <cstdint>

#include "Platform/SoundFile.h"
#include "Platform/SoundMix.h"

namespace Platform {

constexpr int kSoundBufferFrames = 256;

// Opens the device if it is not open yet, or tried; false when there is none (silent).
bool OpenSoundDevice();
// Stops everything and closes the device; the next load or play opens it again.
void CloseSoundDevice();
// Whether the device is open, and (while it is) whether it is paused, its buffer's frames as
// SDL gave them, and its driver's name.
bool SoundDeviceOpen();
bool SoundPaused();
int SoundBufferFramesObtained();
const char* SoundDriver();

// The effect from its start, at volume (0 to 1), over and over when loop is set; no voice when
// it plays nothing (no device, no sound, every voice busy).
TSoundVoice PlaySound(const Ref<TSound>& sound, float volume = 1, bool loop = false);
// Each false when it does nothing (no device, the voice ended or was never one).
bool StopSound(TSoundVoice voice);
bool SetSoundVolume(TSoundVoice voice, float volume);
bool SoundPlaying(TSoundVoice voice);
bool StopAllSounds();
// Every sound's and the music's volume is multiplied by this one (1 at first).
bool SetMasterVolume(float volume);
// The music from its start, looped, in place of any other.
bool PlayMusic(const Ref<TMusic>& music, float volume = 1);
bool StopMusic();
bool SetMusicVolume(float volume);

// How far the device's mix has got, for tests that check what was played: frames mixed since
// the device opened, the number of the last command given, and the frame it took effect at.
std::uint64_t MixedSoundFrames();
std::uint64_t LastSoundCommand();
bool FrameOfSoundCommand(std::uint64_t number, std::uint64_t& frame);

}  // namespace Platform
