// SoundFiles: small WAV and Ogg Vorbis files made by the tests themselves, WAV by hand and Ogg
// Vorbis with libvorbisenc, for the sound loader's tests and the fuzz targets' seeds (no test
// sound is kept in the repository), and for the Clicker's data generator (tools/clickerdata). And the reference decoding the tests compare against:
// libvorbisfile reading a whole file by itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A WAV file of the given format chunk values and data, as written (nothing checked).
std::vector<std::uint8_t> WavFile(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                                  std::uint16_t bits, const std::vector<std::uint8_t>& data);
// 16-bit PCM samples (interleaved) as a WAV file.
std::vector<std::uint8_t> Wav16(const std::vector<std::int16_t>& samples, int channels, int rate);

// Float samples (interleaved, within [-1, 1]) as an Ogg Vorbis file at quality (libvorbisenc's
// -0.1 to 1); serial numbers the stream, title (when given) is its TITLE comment. The same
// samples and settings give the same bytes. Empty when libvorbisenc refuses the format.
std::vector<std::uint8_t> EncodeVorbis(const std::vector<float>& samples, int channels, int rate,
                                       int serial = 1, float quality = 0.4f,
                                       const char* title = nullptr);

// The Ogg Vorbis file decoded whole by libvorbisfile: interleaved as the file has them. Empty
// when it cannot be.
std::vector<float> DecodeVorbisWhole(const std::vector<std::uint8_t>& file, int& channels,
                                     int& rate);

// Each page's offset in the file, in order.
std::vector<std::size_t> OggPageOffsets(const std::vector<std::uint8_t>& file);
// The page at offset at given its checksum anew, after its bytes were changed.
void SealPage(std::vector<std::uint8_t>& file, std::size_t at);
// The file with the last page's granule position (its last frame) set, checksum made anew.
std::vector<std::uint8_t> WithLastGranule(std::vector<std::uint8_t> file, std::int64_t granule);

// A test tone: frames frames of channels channels, each a sine of its own pitch at amplitude.
std::vector<float> Tone(int frames, int channels, int rate, float amplitude = 0.5f);
