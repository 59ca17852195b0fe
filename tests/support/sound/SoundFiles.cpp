/*
 * Builds WAV and Ogg Vorbis files in memory, decodes Vorbis back to samples and edits finished Ogg
 * pages. WAV fields are written by hand, while the encoder takes samples through libvorbis to
 * packets and through libogg to pages, which are appended to a byte vector. Decoding goes the
 * other way, with callbacks that let libvorbisfile read such a vector like a file. The page
 * functions find their way by the fixed header layout, and a changed page needs its checksum made
 * again.
 */
#include "SoundFiles.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low half first and, within it, low byte first, as RIFF stores numbers: 44100 (0xAC44) goes out
// as 44 AC 00 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The page points into libogg's own buffers, which later calls on the stream may reuse, so both
// parts are copied at once.
void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// A read position in a vector it does not own. Read and Seek keep it between 0 and the vector's
// size, so the bytes left never go below zero.
struct Memory {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at = 0;
};
std::size_t Read(void* into, std::size_t item, std::size_t count, void* source) {
  auto* m = static_cast<Memory*>(source);
  // Counts whole items only, like fread: five items of 4 bytes asked for with 10 bytes left copy 8
  // bytes and return 2. At the end it returns 0.
  const std::size_t n = std::min(item * count, m->bytes->size() - m->at) / item * item;
  std::memcpy(into, m->bytes->data() + m->at, n);
  m->at += n;
  return n / item;
}
int Seek(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<Memory*>(source);
  const ogg_int64_t base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at)
                                                : static_cast<ogg_int64_t>(m->bytes->size());
  // The end itself is a valid position, since libvorbisfile seeks there to learn the size; a
  // refused seek leaves the position as it was.
  if (base + offset < 0 || base + offset > static_cast<ogg_int64_t>(m->bytes->size())) return -1;
  m->at = static_cast<std::size_t>(base + offset);
  return 0;
}
long Tell(void* source) { return static_cast<long>(static_cast<Memory*>(source)->at); }

}  // namespace

std::vector<std::uint8_t> WavFile(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                                  std::uint16_t bits, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> out;
  const std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
  PutTag(out, "RIFF");
  // The RIFF size counts everything after itself, the pad byte included: 3 bytes of data give 4 +
  // 8 + 16 + 8 + 3 + 1 = 40, in a file of 48 bytes.
  Put32(out, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + data.size() + (data.size() & 1)));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, tag);
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * block);
  Put16(out, block);
  Put16(out, bits);
  PutTag(out, "data");
  // The chunk's size leaves out the pad byte, which only brings the next position to an even
  // offset.
  Put32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  if (data.size() & 1) out.push_back(0);
  return out;
}

std::vector<std::uint8_t> Wav16(const std::vector<std::int16_t>& samples, int channels, int rate) {
  std::vector<std::uint8_t> data;
  for (std::int16_t s : samples) Put16(data, static_cast<std::uint16_t>(s));
  return WavFile(1, static_cast<std::uint16_t>(channels), static_cast<std::uint32_t>(rate), 16, data);
}

std::vector<std::uint8_t> EncodeVorbis(const std::vector<float>& samples, int channels, int rate,
                                       int serial, float quality, const char* title) {
  std::vector<std::uint8_t> out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  if (title) vorbis_comment_add_tag(&comment, "TITLE", title);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);
  ogg_packet header, commentPacket, codebook;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebook);
  // The three header packets must enter the stream in this order, before any sound, or a decoder
  // cannot set itself up.
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentPacket);
  ogg_stream_packetin(&stream, &codebook);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page)) Append(out, page);  // sound starts on a page of its own

  // In pieces, then a piece of none, which ends the stream: its last page then tells how many
  // frames it holds, to the frame.
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  constexpr std::size_t kPiece = 1024;
  for (std::size_t at = 0;; at += kPiece) {
    // 2500 frames go in as 1024, 1024, 452 and then 0. Without samples the first round is already
    // the closing one.
    const std::size_t n = at < frames ? std::min(kPiece, frames - at) : 0;
    if (n > 0) {
      // libvorbis wants one array per channel, so the interleaved samples are separated here; the
      // buffer is asked for anew for each piece.
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (std::size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(at + i) * channels + c];
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));  // 0: the end
    // A piece need not complete a block, and the closing one may release several, so blocks,
    // packets and pages are each drained in a loop.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) Append(out, page);
      }
    }
    if (n == 0) break;
  }
  while (ogg_stream_flush(&stream, &page)) Append(out, page);
  // The block goes before the state it was made from, and the info last, since the state refers to
  // it.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

std::vector<float> DecodeVorbisWhole(const std::vector<std::uint8_t>& file, int& channels,
                                     int& rate) {
  std::vector<float> out;
  Memory memory{&file};
  OggVorbis_File vf;
  // There is no close callback, as the bytes belong to the caller. When opening fails, channels
  // and rate keep the values they had.
  if (ov_open_callbacks(&memory, &vf, nullptr, 0, {Read, Seek, nullptr, Tell}) != 0) return out;
  channels = ov_info(&vf, -1)->channels;
  rate = static_cast<int>(ov_info(&vf, -1)->rate);
  for (;;) {
    float** pcm;
    int link;
    const long n = ov_read_float(&vf, &pcm, 4096, &link);
    // Zero is the end and a negative value an error; both stop the loop, and the samples decoded
    // until then are returned.
    if (n <= 0) break;
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c) out.push_back(pcm[c][i]);
  }
  ov_clear(&vf);
  return out;
}

std::vector<std::size_t> OggPageOffsets(const std::vector<std::uint8_t>& file) {
  std::vector<std::size_t> offsets;
  // A page is 27 fixed bytes, a table of segment lengths whose count is in byte 26, and the body:
  // segments of 255 and 45 make 27 + 2 + 300 = 329 bytes. The walk stops where no page begins, but
  // a last page with its body cut short is still listed.
  for (std::size_t at = 0; at + 27 <= file.size();) {
    if (std::memcmp(file.data() + at, "OggS", 4) != 0) break;
    const int segments = file[at + 26];
    std::size_t body = 0;
    for (int i = 0; i < segments && at + 27 + i < file.size(); ++i) body += file[at + 27 + i];
    offsets.push_back(at);
    at += 27 + segments + body;
  }
  return offsets;
}

// at must be the start of a page that lies whole in the file; nothing is checked. The page points
// into the file's bytes, so the checksum is written in place.
void SealPage(std::vector<std::uint8_t>& file, std::size_t at) {
  const int segments = file[at + 26];
  std::size_t body = 0;
  for (int i = 0; i < segments; ++i) body += file[at + 27 + i];
  ogg_page page;
  page.header = file.data() + at;
  page.header_len = 27 + segments;
  page.body = file.data() + at + page.header_len;
  page.body_len = static_cast<long>(body);
  ogg_page_checksum_set(&page);
}

std::vector<std::uint8_t> WithLastGranule(std::vector<std::uint8_t> file, std::int64_t granule) {
  // The file must hold at least one page. It was passed by value, so the caller's bytes stay as
  // they are.
  const std::size_t at = OggPageOffsets(file).back();
  // The granule position fills bytes 6 to 13 of the page header, low byte first: 300 is stored as
  // 2C 01 and six zeros.
  for (int i = 0; i < 8; ++i) file[at + 6 + i] = static_cast<std::uint8_t>(granule >> (8 * i));
  SealPage(file, at);
  return file;
}

// Channel 0 sounds at 440 Hz, channel 1 at 550 and so on, so swapped channels can be told apart.
// Each sine starts at 0: at a rate of 44000, channel 0 repeats every 100 frames.
std::vector<float> Tone(int frames, int channels, int rate, float amplitude) {
  std::vector<float> out;
  out.reserve(static_cast<std::size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      out.push_back(amplitude *
                    static_cast<float>(std::sin(2 * M_PI * (440.0 + 110.0 * c) * i / rate)));
  return out;
}
