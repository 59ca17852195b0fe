// Sounds from WAV and Ogg Vorbis files: each format decodes to the samples it stores, in the
// mix format, and every file that cannot be used gives Null and one line naming it, before
// memory is taken for its samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "PngFiles.h"  // WriteFileBytes
#include "Platform/Sound.h"
#include "Platform/SoundFile.h"
#include "SoundFiles.h"

using namespace Platform;

namespace {

std::string TempPath(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / "varnel-sound-tests";
  std::filesystem::create_directories(dir);
  const auto u8 = (dir / name).u8string();
  return std::string(u8.begin(), u8.end());
}

struct Loaded {
  bool loaded;
  std::string line;
};
// The line loading path writes, as an effect or as music. The device's own line (this machine
// may have none) is written before, when the device is first opened.
Loaded LoadCapturing(const std::string& path, bool music) {
  OpenSoundDevice();
  testing::internal::CaptureStderr();
  const bool loaded = music ? LoadMusicFile(path) != nullptr : LoadSoundFile(path) != nullptr;
  return {loaded, testing::internal::GetCapturedStderr()};
}

std::vector<std::int16_t> Samples16(int count) {
  std::vector<std::int16_t> s;
  for (int i = 0; i < count; ++i) s.push_back(static_cast<std::int16_t>((i * 7919) % 65536 - 32768));
  return s;
}

constexpr float kRounding = 1e-6f;

// A tone with noise in it: it takes many pages of an Ogg file, where a tone alone takes few.
std::vector<float> Noisy(int frames, int channels) {
  std::vector<float> s = Tone(frames, channels, kSoundRate, 0.4f);
  std::uint32_t state = 12345;
  for (float& v : s) {
    state = state * 1664525u + 1013904223u;
    v += static_cast<float>(state >> 8) / (1u << 24) * 0.4f - 0.2f;
  }
  return s;
}

}  // namespace

TEST(SoundFile, A16BitStereoWavAtTheMixRateDecodesToItsSamplesExactly) {
  const auto samples = Samples16(2 * 500);
  const auto file = Wav16(samples, 2, kSoundRate);
  std::string error;
  const Ref<TSound> sound = DecodeSound(file.data(), file.size(), error);
  ASSERT_TRUE(sound) << error;
  ASSERT_EQ(sound->Frames(), 500u);
  for (std::size_t i = 0; i < samples.size(); ++i)
    ASSERT_EQ(sound->Samples()[i], samples[i] / 32768.0f) << "sample " << i;
}

TEST(SoundFile, WavFormatsAndRatesComeOutAsStereoAtTheMixRate) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    std::size_t frames;  // at the mix rate
    float first;         // the first frame's left and right
  };
  std::vector<std::uint8_t> eightBit(300, 0xC0);  // unsigned: 0x80 is silence
  std::vector<std::uint8_t> floats;
  for (int i = 0; i < 300 * 2; ++i) {
    const float f = i % 2 ? -0.25f : 0.25f;
    const auto* b = reinterpret_cast<const std::uint8_t*>(&f);
    floats.insert(floats.end(), b, b + 4);
  }
  const Case cases[] = {
      {"mono 16-bit", Wav16(std::vector<std::int16_t>(480, 8192), 1, kSoundRate), 480, 0.25f},
      {"mono 8-bit", WavFile(1, 1, kSoundRate, 8, eightBit), 300, 0.5f},
      {"stereo float", WavFile(3, 2, kSoundRate, 32, floats), 300, 0.25f},
      {"mono 16-bit at 24 kHz", Wav16(std::vector<std::int16_t>(2400, 8192), 1, 24000), 4800,
       0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const Ref<TSound> sound = DecodeWav(c.file.data(), c.file.size(), error);
    ASSERT_TRUE(sound) << error;
    // Resampling may end a frame or two off; the same rate, exactly.
    EXPECT_NEAR(static_cast<double>(sound->Frames()), static_cast<double>(c.frames),
                c.frames == 4800 ? 4 : 0);
    // Mono plays the same on both sides; a steady level stays that level once resampled.
    const std::size_t middle = sound->Frames() / 2;
    EXPECT_NEAR(sound->Samples()[2 * middle], c.first, 1e-3);
    EXPECT_NEAR(sound->Samples()[2 * middle + 1], c.name[0] == 's' ? -c.first : c.first, 1e-3);
  }
}

TEST(SoundFile, AnOggVorbisEffectIsTheFileDecodedWholeByLibvorbisfile) {
  for (int channels : {1, 2}) {
    SCOPED_TRACE(std::to_string(channels) + " channels");
    const auto file = EncodeVorbis(Tone(9000, channels, kSoundRate), channels, kSoundRate);
    int fileChannels = 0, rate = 0;
    const auto whole = DecodeVorbisWhole(file, fileChannels, rate);
    ASSERT_EQ(whole.size(), 9000u * channels);
    std::string error;
    const Ref<TSound> sound = DecodeSound(file.data(), file.size(), error);
    ASSERT_TRUE(sound) << error;
    ASSERT_EQ(sound->Frames(), 9000u);
    for (std::size_t i = 0; i < 9000; ++i) {
      ASSERT_NEAR(sound->Samples()[2 * i], whole[i * channels], kRounding) << i;
      ASSERT_NEAR(sound->Samples()[2 * i + 1], whole[i * channels + channels - 1], kRounding) << i;
    }
  }
  // Another rate: the same length in time at the mix rate.
  const auto file = EncodeVorbis(Tone(8000, 1, 16000), 1, 16000);
  std::string error;
  const Ref<TSound> sound = DecodeVorbis(file.data(), file.size(), error);
  ASSERT_TRUE(sound) << error;
  EXPECT_NEAR(static_cast<double>(sound->Frames()), 24000.0, 4.0);
}

TEST(SoundFile, FilesWithUtf8NamesInAUtf8FolderLoad) {
  const std::string folder = TempPath("Kl\xC3\xA4nge \xE9\x9F\xB3");  // "Klänge 音"
  std::filesystem::create_directories(
      std::filesystem::path(std::u8string(folder.begin(), folder.end())));
  const std::string wav = folder + "/\xC3\x84" "chzen.wav";  // "Ächzen.wav"
  const std::string ogg = folder + "/M\xC3\xBAsica.ogg";     // "Música.ogg"
  ASSERT_TRUE(WriteFileBytes(wav, Wav16(Samples16(200), 2, kSoundRate)));
  ASSERT_TRUE(WriteFileBytes(ogg, EncodeVorbis(Tone(4000, 2, kSoundRate), 2, kSoundRate)));
  for (const auto& [path, music] : {std::pair{wav, false}, {ogg, false}, {ogg, true}}) {
    SCOPED_TRACE(path);
    const Loaded loaded = LoadCapturing(path, music);
    EXPECT_TRUE(loaded.loaded) << loaded.line;
    EXPECT_EQ(loaded.line, "");
  }
}

TEST(SoundFile, AFileThatCannotBeUsedGivesNullAndOneLineNamingItAndWhy) {
  const auto wav = Wav16(Samples16(2 * 4000), 2, kSoundRate);
  auto truncatedWav = wav;
  truncatedWav.resize(wav.size() - 1000);
  const auto ogg = EncodeVorbis(Noisy(24000, 2), 2, kSoundRate);
  const auto pages = OggPageOffsets(ogg);
  ASSERT_GE(pages.size(), 4u);
  auto truncatedOgg = ogg;
  truncatedOgg.resize((pages[pages.size() - 2] + ogg.size()) / 2);  // within the last page
  auto cutAtPage = ogg;
  cutAtPage.resize(pages.back());  // whole pages, without the one that ends the stream
  auto badChecksum = ogg;
  badChecksum[pages[pages.size() - 2] + 40] ^= 0x10;  // a data page's body
  // 61 s: the WAV's header says so; the Ogg file's last page claims three hours, which only
  // its header tells (decoding would find the file ends long before).
  const auto longWav = WavFile(1, 1, 8000, 8, std::vector<std::uint8_t>(61 * 8000, 0x80));
  const auto hoursOgg = WithLastGranule(ogg, std::int64_t{3} * 3600 * kSoundRate);
  const auto longOgg = EncodeVorbis(std::vector<float>(61 * 8000, 0.0f), 1, 8000);
  auto opus = ogg;  // an Ogg file whose stream is not Vorbis
  std::copy_n("\x13OpusHead", 9, opus.begin() + 28);  // the first packet, after one segment
  SealPage(opus, 0);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* says;
    bool music;  // music takes Ogg Vorbis alone, of any length
  };
  const Case cases[] = {
      {"empty.wav", {}, "empty", true},
      {"text.wav", {'h', 'e', 'l', 'l', 'o', '\n'}, "not a sound file", false},
      {"text.ogg", {'h', 'e', 'l', 'l', 'o', '\n'}, "not an Ogg Vorbis file", true},
      {"effect.ogg", wav, "not an Ogg Vorbis file", true},
      {"truncated.wav", truncatedWav, "truncated", false},
      {"truncated.ogg", truncatedOgg, "truncated", false},
      {"truncated-music.ogg", truncatedOgg, "truncated", true},
      {"cut at a page.ogg", cutAtPage, "truncated", false},
      {"checksum.ogg", badChecksum, "damaged: a page's checksum", false},
      {"checksum-music.ogg", badChecksum, "damaged: a page's checksum", true},
      {"opus.ogg", opus, "without Vorbis", false},
      {"long.wav", longWav, "too long: 61.0 s, over the limit of 60 s", false},
      {"long.ogg", longOgg, "too long: 61.0 s", false},
      {"hours.ogg", hoursOgg, "too long: 10800.0 s", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.music ? " as music" : ""));
    const std::string path = TempPath(c.name);
    ASSERT_TRUE(WriteFileBytes(path, c.bytes));
    const Loaded loaded = LoadCapturing(path, c.music);
    EXPECT_FALSE(loaded.loaded);
    ASSERT_GT(loaded.line.size(), path.size() + 8);
    EXPECT_EQ(loaded.line.substr(0, path.size() + 8), "sound " + path + ": ");
    EXPECT_NE(loaded.line.find(c.says), std::string::npos) << loaded.line;
    EXPECT_EQ(std::count(loaded.line.begin(), loaded.line.end(), '\n'), 1) << loaded.line;
  }
  // The long ones are refused for their length alone: music of any length plays.
  const std::string longMusic = TempPath("long music.ogg");
  ASSERT_TRUE(WriteFileBytes(longMusic, longOgg));
  EXPECT_TRUE(LoadCapturing(longMusic, true).loaded);
}

TEST(SoundFile, AMissingFileAFolderAndAFileOverTheLimitAreRefusedBeforeBeingRead) {
  const std::string missing = TempPath("no such sound.wav");
  const std::string folder = TempPath("a folder.ogg");
  std::filesystem::create_directories(
      std::filesystem::path(std::u8string(folder.begin(), folder.end())));
  // Sparse: its size is over the limit without the bytes being written.
  const std::string large = TempPath("large.ogg");
  ASSERT_TRUE(WriteFileBytes(large, {'O', 'g', 'g', 'S'}));
  std::filesystem::resize_file(std::filesystem::path(std::u8string(large.begin(), large.end())),
                               kMaxSoundFileBytes + 1);
  const struct {
    std::string path;
    const char* says;
  } cases[] = {{missing, "cannot be opened"},
               {folder, "cannot be "},
               {large, "too large: 67108865 bytes, over the limit of 64 MiB"}};
  for (const auto& c : cases)
    for (bool music : {false, true}) {
      SCOPED_TRACE(c.path + (music ? " as music" : ""));
      const Loaded loaded = LoadCapturing(c.path, music);
      EXPECT_FALSE(loaded.loaded);
      EXPECT_EQ(loaded.line.rfind("sound " + c.path + ": " + c.says, 0), 0u) << loaded.line;
      EXPECT_EQ(std::count(loaded.line.begin(), loaded.line.end(), '\n'), 1) << loaded.line;
    }
}
