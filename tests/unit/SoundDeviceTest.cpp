// The sound device, heard without a speaker: SDL's disk driver writes every buffer it plays to
// a file, which must hold, sample for sample, the mix of what the test played, each command
// from the frame the mix reports it took effect at. And the device pauses while the window
// cannot be seen, and a machine without one runs silent.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "PngFiles.h"  // WriteFileBytes
#include "Platform/Sound.h"
#include "Platform/UnseenSpan.h"
#include "SoundFiles.h"

using namespace Platform;

namespace {

std::string TempPath(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / "varnel-sound-tests";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

// Waits for a condition the device's thread brings about; the deadline only keeps a broken
// device from hanging the suite, and is far beyond any wait on a loaded machine.
bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // a poll, not a wait for time
  }
  return true;
}

// The disk driver, writing to a fresh file of its own, at the real pace.
class DiskDevice : public testing::Test {
 protected:
  void SetUp() override {
    CloseSoundDevice();
    path_ = TempPath("played-" + std::to_string(::getpid()) + ".raw");
    std::filesystem::remove(path_);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
    unsetenv("SDL_DISKAUDIODELAY");
    ASSERT_TRUE(OpenSoundDevice());
    ASSERT_STREQ(SoundDriver(), "disk");
    ASSERT_EQ(SoundBufferFramesObtained(), kSoundBufferFrames);
  }
  void TearDown() override {
    CloseSoundDevice();
    std::filesystem::remove(path_);
    unsetenv("SDL_AUDIODRIVER");
  }

  // Waits until command number has taken effect and frames more have been mixed after it;
  // the frame it took effect at.
  std::uint64_t Settle(std::uint64_t command, std::uint64_t frames) {
    std::uint64_t at = 0;
    EXPECT_TRUE(WaitFor([&] { return FrameOfSoundCommand(command, at); }));
    EXPECT_TRUE(WaitFor([&] { return MixedSoundFrames() >= at + frames; }));
    return at;
  }

  std::vector<float> Played() {
    std::ifstream in(path_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
  }

  std::string path_;
};

// One voice of the expected mix: its sound, from a frame, at volumes from frames, until one.
struct Heard {
  Ref<TSound> sound;
  bool loop;
  std::uint64_t start, stop = UINT64_MAX;
  std::vector<std::pair<std::uint64_t, float>> volumes;  // from frame, volume

  float VolumeAt(std::uint64_t frame) const {
    float v = 0;
    for (const auto& [from, volume] : volumes)
      if (frame >= from) v = volume;
    return v;
  }
  // Its left (c 0) or right (c 1) sample at a frame of the mix, volume applied.
  double At(std::uint64_t frame, int c) const {
    if (frame < start || frame >= stop) return 0;
    std::uint64_t i = frame - start;
    if (loop) i %= sound->Frames();
    if (i >= sound->Frames()) return 0;
    return static_cast<double>(sound->Samples()[2 * i + c]) * VolumeAt(frame);
  }
};

}  // namespace

TEST_F(DiskDevice, WhatIsPlayedIsTheMixOfEachCommandFromTheFrameItTookEffect) {
  std::string error;
  const auto wav = Wav16([] {
    std::vector<std::int16_t> s;
    // Four seconds: the second effect starts long before the first one's end.
    for (int i = 0; i < 2 * 4 * kSoundRate; ++i)
      s.push_back(static_cast<std::int16_t>(9000 + (i * 37) % 9000));
    return s;
  }(), 2, kSoundRate);
  const Ref<TSound> a = DecodeSound(wav.data(), wav.size(), error);
  const auto ogg = EncodeVorbis(Tone(15000, 2, kSoundRate, 0.4f), 2, kSoundRate);
  const Ref<TSound> b = DecodeSound(ogg.data(), ogg.size(), error);
  const auto click = EncodeVorbis(Tone(700, 1, kSoundRate, 0.3f), 1, kSoundRate);
  const Ref<TSound> c = DecodeSound(click.data(), click.size(), error);
  ASSERT_TRUE(a && b && c) << error;

  // Each step waits for its command to be taken and some frames to be mixed after it.
  Heard ha{a, false, 0, UINT64_MAX, {}}, hb{b, false, 0, UINT64_MAX, {}}, hc{c, true, 0, UINT64_MAX, {}};
  double master = 1;
  std::uint64_t masterFrom = UINT64_MAX;
  const TSoundVoice va = PlaySound(a, 0.8f);
  ASSERT_TRUE(va);
  ha.start = Settle(LastSoundCommand(), 1500);
  ha.volumes.push_back({ha.start, 0.8f});
  const TSoundVoice vb = PlaySound(b, 0.5f);  // over the first
  ASSERT_TRUE(vb);
  hb.start = Settle(LastSoundCommand(), 1500);
  hb.volumes.push_back({hb.start, 0.5f});
  ASSERT_TRUE(SetSoundVolume(va, 0.3f));
  ha.volumes.push_back({Settle(LastSoundCommand(), 1500), 0.3f});
  const TSoundVoice vc = PlaySound(c, 0.6f, true);
  ASSERT_TRUE(vc);
  hc.start = Settle(LastSoundCommand(), 2000);  // around its loop a few times
  hc.volumes.push_back({hc.start, 0.6f});
  ASSERT_TRUE(StopSound(vb));
  hb.stop = Settle(LastSoundCommand(), 1000);
  ASSERT_TRUE(SetMasterVolume(0.5f));
  masterFrom = Settle(LastSoundCommand(), 1500);
  master = 0.5;
  ASSERT_TRUE(StopAllSounds());
  const std::uint64_t end = Settle(LastSoundCommand(), 1000);
  ha.stop = std::min(ha.stop, end);
  hc.stop = end;
  EXPECT_LT(hb.start, ha.start + a->Frames());  // they overlapped
  CloseSoundDevice();  // the driver's file is complete

  const std::vector<float> played = Played();
  const std::size_t frames = played.size() / 2;
  ASSERT_GT(frames, end);
  // The driver writes silence for a paused device, as it is before its first buffer: the file
  // starts some whole buffers before the mix's first frame. The first voice starts with a
  // sound, so its first sample says where.
  std::size_t firstSound = 0;
  while (firstSound < frames && played[2 * firstSound] == 0) ++firstSound;
  ASSERT_GE(firstSound, ha.start);
  const std::size_t offset = firstSound - ha.start;
  EXPECT_EQ(offset % kSoundBufferFrames, 0u);

  int wrong = 0;
  for (std::size_t f = 0; f + offset < frames; ++f)
    for (int ch = 0; ch < 2; ++ch) {
      const double sum = ha.At(f, ch) + hb.At(f, ch) + hc.At(f, ch);
      const double want = std::clamp(sum * (f >= masterFrom ? master : 1.0), -1.0, 1.0);
      const float got = played[2 * (f + offset) + ch];
      if (std::abs(got - want) > 1e-6 && ++wrong <= 5)
        ADD_FAILURE() << "mix frame " << f << " channel " << ch << ": played " << got
                      << ", expected " << want;
    }
  EXPECT_EQ(wrong, 0);
}

TEST_F(DiskDevice, TheDevicePausesWhileTheWindowIsUnseenAndGoesOnAfter) {
  const Ref<TSound> hum = std::make_shared<TSound>(std::vector<float>(2 * 100, 0.25f));
  ASSERT_TRUE(PlaySound(hum, 1.0f, true));
  ASSERT_TRUE(WaitFor([] { return MixedSoundFrames() > 4 * kSoundBufferFrames; }));
  EnterUnseenSpan();  // as the shell does when the window goes out of sight
  EXPECT_TRUE(SoundPaused());
  const std::uint64_t mixed = MixedSoundFrames();
  // The driver goes on writing while paused, silence that the mix does not make: the mix stands
  // still while many buffers go by.
  const auto written = std::filesystem::file_size(path_);
  EXPECT_TRUE(WaitFor([&] {
    return std::filesystem::file_size(path_) >= written + 24 * kSoundBufferFrames * 8;
  }));
  EXPECT_EQ(MixedSoundFrames(), mixed);
  LeaveUnseenSpan();
  EXPECT_FALSE(SoundPaused());
  EXPECT_TRUE(WaitFor([&] { return MixedSoundFrames() > mixed + 4 * kSoundBufferFrames; }));
  // And what was written while paused is silence, between the hum before and after it.
  CloseSoundDevice();
  const auto played = Played();
  // After what the file's own buffering (a few kilobytes) and the buffer on its way still held.
  const std::size_t pausedFrom = written / 8 + 8192 / 8 + kSoundBufferFrames;
  ASSERT_GT(played.size() / 2, pausedFrom + 4 * kSoundBufferFrames);
  for (std::size_t f = pausedFrom; f < pausedFrom + 4 * kSoundBufferFrames; ++f)
    ASSERT_EQ(played[2 * f], 0.0f) << "frame " << f;
  EXPECT_EQ(played.back(), 0.25f);
}

TEST(SoundDevice, WithoutADeviceTheProgramRunsSilentAndEveryCallIsHarmless) {
  CloseSoundDevice();
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(OpenSoundDevice());
  const std::string line = testing::internal::GetCapturedStderr();
  EXPECT_EQ(line.rfind("sound: no audio device (", 0), 0u) << line;
  EXPECT_NE(line.find("); the game runs silent\n"), std::string::npos) << line;
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;

  testing::internal::CaptureStderr();
  const std::string path = TempPath("silent.wav");
  ASSERT_TRUE(WriteFileBytes(path, Wav16(std::vector<std::int16_t>(200, 1000), 2, kSoundRate)));
  const Ref<TSound> sound = LoadSoundFile(path);  // loading still works
  const auto ogg = EncodeVorbis(Tone(3000, 2, kSoundRate), 2, kSoundRate);
  std::string error;
  const Ref<TMusic> music = DecodeMusic(ogg.data(), ogg.size(), error);
  const TSoundVoice voice = PlaySound(sound);
  EXPECT_FALSE(voice);  // it plays nothing, and says so
  EXPECT_FALSE(SoundPlaying(voice));
  EXPECT_FALSE(StopSound(voice));
  EXPECT_FALSE(SetSoundVolume(voice, 0.5f));
  EXPECT_FALSE(StopAllSounds());
  EXPECT_FALSE(SetMasterVolume(0.5f));
  EXPECT_FALSE(PlayMusic(music));
  EXPECT_FALSE(StopMusic());
  EXPECT_EQ(MixedSoundFrames(), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // said once, not at every call
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->Frames(), 100u);
  ASSERT_TRUE(music);
  unsetenv("SDL_AUDIODRIVER");
  CloseSoundDevice();
}
