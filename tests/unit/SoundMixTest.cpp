// The mix without a device: what a buffer holds for the voices playing, when a command takes
// effect, what a handle names after its sound ended, and the music's stream against the file
// decoded whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AllocationCounter.h"
#include "Platform/SoundMix.h"
#include "SoundFiles.h"

using namespace Platform;

namespace {

// An effect whose every sample differs: left i, right -i, scaled into [-1, 1].
Ref<TSound> Ramp(int frames, float scale) {
  std::vector<float> samples;
  for (int i = 0; i < frames; ++i) {
    samples.push_back(scale * (i + 1) / frames);
    samples.push_back(-scale * (i + 1) / frames);
  }
  return std::make_shared<TSound>(std::move(samples));
}

std::vector<float> MixFrames(TMixer& mixer, int frames) {
  std::vector<float> out(2 * static_cast<std::size_t>(frames), 99.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

constexpr float kRounding = 1e-6f;

}  // namespace

TEST(SoundMix, VoicesSumWithTheirVolumesTimesTheMasterAndClampAtOne) {
  TMixer mixer;
  const auto a = Ramp(100, 0.5f), b = Ramp(40, 0.9f);
  ASSERT_TRUE(mixer.Play(a, 0.5f));
  ASSERT_TRUE(mixer.Play(b, 1.0f));
  ASSERT_TRUE(mixer.SetMasterVolume(0.8f));
  const auto out = MixFrames(mixer, 128);
  for (int i = 0; i < 128; ++i) {
    double left = 0;
    if (i < 100) left += a->Samples()[2 * i] * 0.5;
    if (i < 40) left += b->Samples()[2 * i];
    const double want = std::clamp(left * 0.8, -1.0, 1.0);
    ASSERT_NEAR(out[2 * i], want, kRounding) << "frame " << i;
    ASSERT_NEAR(out[2 * i + 1], -want, kRounding) << "frame " << i;
  }
  // Two loud ones together pass 1 at their ends: the sum is clamped there, not wrapped or
  // scaled, and left alone where it is within.
  TMixer loud;
  loud.Play(Ramp(10, 0.9f), 1.0f);
  loud.Play(Ramp(10, 0.9f), 1.0f);
  const auto clamped = MixFrames(loud, 10);
  EXPECT_FLOAT_EQ(clamped[2 * 9], 1.0f);
  EXPECT_FLOAT_EQ(clamped[2 * 9 + 1], -1.0f);
  EXPECT_NEAR(clamped[0], 2 * 0.09f, kRounding);
}

TEST(SoundMix, ACommandTakesEffectAtTheFirstFrameOfTheNextBuffer) {
  TMixer mixer;
  const auto tone = Ramp(1000, 0.5f);
  MixFrames(mixer, 64);  // silence
  const TSoundVoice voice = mixer.Play(tone, 1.0f);
  const std::uint64_t play = mixer.LastCommand();
  std::uint64_t frame = 0;
  EXPECT_FALSE(mixer.FrameOfCommand(play, frame));  // not taken before a buffer asks for it
  const auto first = MixFrames(mixer, 64);
  ASSERT_TRUE(mixer.FrameOfCommand(play, frame));
  EXPECT_EQ(frame, 64u);
  EXPECT_NEAR(first[0], tone->Samples()[0], kRounding);  // from the buffer's first frame
  mixer.SetVolume(voice, 0.25f);
  const std::uint64_t volume = mixer.LastCommand();
  const auto second = MixFrames(mixer, 64);
  ASSERT_TRUE(mixer.FrameOfCommand(volume, frame));
  EXPECT_EQ(frame, 128u);
  // The whole buffer at the new volume, none of it at the old.
  for (int i = 0; i < 64; ++i)
    ASSERT_NEAR(second[2 * i], tone->Samples()[2 * (64 + i)] * 0.25f, kRounding) << i;
  EXPECT_EQ(mixer.MixedFrames(), 192u);
}

TEST(SoundMix, ALoopingVoiceWrapsWithinABufferAndStopsOnlyWhenStopped) {
  TMixer mixer;
  const auto shortSound = Ramp(7, 0.4f);  // two together stay within [-1, 1]
  const TSoundVoice looping = mixer.Play(shortSound, 1.0f, true);
  const TSoundVoice once = mixer.Play(shortSound, 1.0f, false);
  const auto out = MixFrames(mixer, 30);
  for (int i = 0; i < 30; ++i) {
    const double want = shortSound->Samples()[2 * (i % 7)] * (i < 7 ? 2.0 : 1.0);
    ASSERT_NEAR(out[2 * i], want, kRounding) << "frame " << i;
  }
  EXPECT_TRUE(mixer.Playing(looping));
  EXPECT_FALSE(mixer.Playing(once));
  EXPECT_FALSE(mixer.Stop(once));  // ended: nothing to stop
  EXPECT_TRUE(mixer.Stop(looping));
  EXPECT_TRUE(mixer.Playing(looping));  // until the mix takes the stop
  const auto after = MixFrames(mixer, 16);
  EXPECT_FALSE(mixer.Playing(looping));
  for (float s : after) ASSERT_EQ(s, 0.0f);
}

TEST(SoundMix, AStaleHandleNamesNothingEvenWhenItsSlotPlaysAnotherSound) {
  TMixer mixer;
  const TSoundVoice first = mixer.Play(Ramp(4, 0.5f));
  MixFrames(mixer, 8);  // it ends
  ASSERT_FALSE(mixer.Playing(first));
  const auto other = Ramp(100, 0.5f);
  const TSoundVoice second = mixer.Play(other, 1.0f);
  ASSERT_EQ(second.slot, first.slot);  // the slot is free again and taken first
  EXPECT_FALSE(mixer.Stop(first));
  EXPECT_FALSE(mixer.SetVolume(first, 0.0f));
  const auto out = MixFrames(mixer, 8);
  EXPECT_NEAR(out[0], other->Samples()[0], kRounding);
  EXPECT_TRUE(mixer.Playing(second));
}

TEST(SoundMix, APlayWhenEveryVoiceIsBusyIsRefusedAndStopAllFreesThem) {
  TMixer mixer;
  const auto sound = Ramp(1000, 0.01f);
  std::vector<TSoundVoice> voices;
  for (int i = 0; i < kVoices; ++i) voices.push_back(mixer.Play(sound));
  for (const TSoundVoice& v : voices) ASSERT_TRUE(v);
  EXPECT_FALSE(mixer.Play(sound));
  MixFrames(mixer, 16);
  EXPECT_FALSE(mixer.Play(sound));  // still busy
  mixer.StopAll();
  MixFrames(mixer, 16);
  for (const TSoundVoice& v : voices) EXPECT_FALSE(mixer.Playing(v));
  EXPECT_TRUE(mixer.Play(sound));
  EXPECT_FALSE(mixer.Play(nullptr));
}

TEST(SoundMix, VolumesOutsideZeroToOneAreClamped) {
  TMixer mixer;
  const auto sound = Ramp(8, 0.5f);
  mixer.Play(sound, 3.0f);
  mixer.Play(sound, -2.0f);
  mixer.Play(sound, std::nanf(""));
  const auto out = MixFrames(mixer, 8);
  for (int i = 0; i < 8; ++i) ASSERT_NEAR(out[2 * i], sound->Samples()[2 * i], kRounding);
}

TEST(SoundMix, PlayingAndMixingAllocateNothing) {
  TMixer mixer;
  const auto sound = Ramp(300, 0.3f);
  std::vector<float> out(512);
  mixer.Play(sound);  // the first play sets nothing up that later ones would not
  mixer.Mix(out.data(), 256);
  AllocationCounter::Start();
  for (int round = 0; round < 50; ++round) {
    const TSoundVoice v = mixer.Play(sound, 0.5f, round % 2 == 0);
    mixer.SetVolume(v, 0.25f);
    mixer.SetMasterVolume(0.9f);
    mixer.Mix(out.data(), 256);
    if (round % 5 == 0) mixer.StopAll();
  }
  EXPECT_EQ(AllocationCounter::Stop(), 0);
}

TEST(SoundMix, TheMixLetsGoOfAnEffectOnlyOnceItEnded) {
  TMixer mixer;
  auto sound = Ramp(100, 0.5f);
  std::weak_ptr<TSound> watch = sound;
  const TSoundVoice voice = mixer.Play(sound);
  sound.reset();  // the program lets go of it while it plays
  const auto out = MixFrames(mixer, 50);
  EXPECT_NEAR(out[2 * 49], 0.5f * 50 / 100, kRounding);
  EXPECT_FALSE(watch.expired());
  MixFrames(mixer, 60);
  ASSERT_FALSE(mixer.Playing(voice));
  mixer.Play(nullptr);  // any later call lets go of what ended
  EXPECT_TRUE(watch.expired());
}

// The music is decoded as it plays, in buffers of the device's size: it must equal the whole
// file decoded at once by libvorbisfile, and go on from its first sample after its last.
TEST(SoundMix, MusicStreamsTheWholeDecodingAndJoinsItsLoopSeamlessly) {
  for (int channels : {1, 2}) {
    SCOPED_TRACE(std::to_string(channels) + " channels");
    const auto file = EncodeVorbis(Tone(20000, channels, kSoundRate, 0.6f), channels, kSoundRate);
    int fileChannels = 0, rate = 0;
    const auto whole = DecodeVorbisWhole(file, fileChannels, rate);
    ASSERT_EQ(fileChannels, channels);
    const std::size_t frames = whole.size() / channels;
    ASSERT_EQ(frames, 20000u);
    std::string error;
    const Ref<TMusic> music = DecodeMusic(file.data(), file.size(), error);
    ASSERT_TRUE(music) << error;
    EXPECT_EQ(music->FileFrames(), 20000);
    TMixer mixer;
    mixer.PlayMusic(music, 1.0f);
    // Two and a half times through, in device-sized buffers.
    std::vector<float> played;
    while (played.size() / 2 < frames * 5 / 2) {
      const auto out = MixFrames(mixer, 256);
      played.insert(played.end(), out.begin(), out.end());
    }
    int wrong = 0;
    for (std::size_t i = 0; i < played.size() / 2; ++i) {
      const std::size_t at = i % frames;
      const float left = std::clamp(whole[at * channels], -1.0f, 1.0f);
      const float right = std::clamp(whole[at * channels + channels - 1], -1.0f, 1.0f);
      if (std::abs(played[2 * i] - left) > kRounding ||
          std::abs(played[2 * i + 1] - right) > kRounding)
        if (++wrong <= 3)
          ADD_FAILURE() << "frame " << i << " (" << at << " of the file): " << played[2 * i]
                        << ", decoded whole " << left;
    }
    EXPECT_EQ(wrong, 0);
    // Stopped, it is silent from the next buffer.
    mixer.StopMusic();
    for (float s : MixFrames(mixer, 256)) ASSERT_EQ(s, 0.0f);
  }
}

TEST(SoundMix, MusicAtAnotherRatePlaysContinuouslyAtTheMixRate) {
  const auto file = EncodeVorbis(Tone(11025, 2, 22050, 0.5f), 2, 22050);
  std::string error;
  const Ref<TMusic> music = DecodeMusic(file.data(), file.size(), error);
  ASSERT_TRUE(music) << error;
  TMixer mixer;
  mixer.PlayMusic(music, 1.0f);
  // Three times its length: a tone that never falls silent, twice as many frames as the file's.
  int silentRun = 0, longestSilence = 0;
  for (int buffer = 0; buffer < 3 * 2 * 11025 / 256; ++buffer)
    for (float s : MixFrames(mixer, 256)) {
      silentRun = std::abs(s) < 1e-4f ? silentRun + 1 : 0;
      longestSilence = std::max(longestSilence, silentRun);
    }
  // A 440 Hz sine crosses zero; a few samples near it, never a buffer's worth.
  EXPECT_LT(longestSilence, 8);
}
