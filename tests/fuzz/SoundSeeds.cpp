// Writes the sound fuzzers' seeds into the two folders given (WAV, then Ogg Vorbis): short
// sounds of the formats, channels and rates the loader takes, made here rather than kept as
// files.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "SoundFiles.h"

namespace {

// Empty bytes count as a failure, so an encoder that produced nothing is reported and not passed
// off as a seed.
bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return !bytes.empty() && static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: soundseeds WAV-FOLDER VORBIS-FOLDER\n");
    return 2;
  }
  const std::string wav = argv[1], vorbis = argv[2];
  std::vector<std::int16_t> pcm;
  // The products run to 126389 and wrap in the cast, so the samples cover both signs: i = 156
  // gives 32916, stored as -32620. The 600 values serve as 300 stereo frames or 600 mono ones.
  for (int i = 0; i < 2 * 300; ++i) pcm.push_back(static_cast<std::int16_t>(i * 211));
  std::vector<std::uint8_t> bytes8(300), floats;
  for (int i = 0; i < 300; ++i) bytes8[i] = static_cast<std::uint8_t>(i * 7);
  for (float f : Tone(150, 2, 22050)) {
    // Copies each float's four bytes in the machine's own order, which matches WAV's on a
    // little-endian machine.
    const auto* b = reinterpret_cast<const std::uint8_t*>(&f);
    floats.insert(floats.end(), b, b + 4);
  }
  // The chain stops at the first failed write, leaving later seeds unwritten and the exit status
  // 1. Both folders must already exist, as opening a file does not create them.
  const bool ok =
      Write(wav + "/stereo16.wav", Wav16(pcm, 2, 48000)) &&
      Write(wav + "/mono16-11k.wav", Wav16(pcm, 1, 11025)) &&
      Write(wav + "/mono8.wav", WavFile(1, 1, 8000, 8, bytes8)) &&
      Write(wav + "/float-22k.wav", WavFile(3, 2, 22050, 32, floats)) &&
      Write(wav + "/alaw.wav", WavFile(6, 1, 8000, 8, bytes8)) &&
      Write(vorbis + "/stereo-48k.ogg", EncodeVorbis(Tone(3000, 2, 48000), 2, 48000)) &&
      Write(vorbis + "/mono-48k.ogg", EncodeVorbis(Tone(2000, 1, 48000), 1, 48000)) &&
      Write(vorbis + "/mono-22k.ogg", EncodeVorbis(Tone(2000, 1, 22050), 1, 22050)) &&
      Write(vorbis + "/stereo-44k.ogg", EncodeVorbis(Tone(1000, 2, 44100), 2, 44100));
  return ok ? 0 : 1;
}
