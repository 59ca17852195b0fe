#include "Platform/SoundFile.h"

#include <SDL.h>
#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Platform/FileBytes.h"
#include "Platform/Sound.h"

namespace Platform {

namespace {

std::uint32_t Le32(const std::uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

bool IsWav(const std::uint8_t* data, std::size_t size) {
  return size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0;
}
bool IsOgg(const std::uint8_t* data, std::size_t size) {
  return size >= 4 && std::memcmp(data, "OggS", 4) == 0;
}

// A sample that is not a number (a float WAV may hold any bits, a damaged Vorbis stream decode
// to anything) is silence: the mix would carry it into every sample it is summed with.
void KeepFinite(float* samples, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (!std::isfinite(samples[i])) samples[i] = 0;
}

std::string TooLong(double seconds) {
  char text[96];
  std::snprintf(text, sizeof text, "too long: %.1f s, over the limit of %d s for an effect",
                seconds, kMaxEffectSeconds);
  return text;
}

// The samples given (format, channels and rate as a file has them) in the mix format, by SDL's
// own converter: the one that stands between the mix and a device of another format. It
// converts in place, in a buffer large enough for every step.
bool ToMixFormat(const void* samples, std::size_t bytes, SDL_AudioFormat format, int channels,
                 int rate, std::vector<float>& out, std::string& error) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS, 2,
                        kSoundRate) < 0) {
    error = std::string("cannot be converted (") + SDL_GetError() + ")";
    return false;
  }
  // The limits keep both sizes far within an int: at most kMaxSoundFileBytes in, at most
  // kMaxEffectSeconds at the mix rate out, a few times either while converting.
  std::vector<std::uint8_t> buffer(bytes * static_cast<std::size_t>(cvt.len_mult) + 64);
  std::memcpy(buffer.data(), samples, bytes);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    error = std::string("cannot be converted (") + SDL_GetError() + ")";
    return false;
  }
  const std::size_t produced = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : bytes;
  out.resize(produced / (2 * sizeof(float)) * 2);
  if (out.empty()) {  // less than a frame once converted
    error = "empty: no sound in it";
    return false;
  }
  std::memcpy(out.data(), buffer.data(), out.size() * sizeof(float));
  KeepFinite(out.data(), out.size());
  return true;
}

// What the WAV's header says, read before SDL decodes it so that an effect too long is refused
// before its samples take memory, and a file cut short is named as such (SDL would play what
// is there).
bool CheckWavHeader(const std::uint8_t* data, std::size_t size, std::string& error) {
  const std::uint8_t* fmt = nullptr;
  std::uint32_t fmtSize = 0;
  for (std::size_t at = 12; at + 8 <= size;) {
    const std::uint32_t length = Le32(data + at + 4);
    const bool isData = std::memcmp(data + at, "data", 4) == 0;
    if (length > size - at - 8) {
      error = "truncated: the file ends before its " + std::string(isData ? "sound" : "header") +
              " does";
      return false;
    }
    if (std::memcmp(data + at, "fmt ", 4) == 0) {
      fmt = data + at + 8;
      fmtSize = length;
    }
    if (isData) {
      if (!fmt || fmtSize < 16) {
        error = "damaged: no format before the sound";
        return false;
      }
      const std::uint16_t tag = Le16(fmt), channels = Le16(fmt + 2), block = Le16(fmt + 12);
      const std::uint32_t rate = Le32(fmt + 4);
      if (channels == 0 || rate == 0 || block == 0) {
        error = "damaged: a format of no channels, rate or frame size";
        return false;
      }
      // ADPCM's blocks hold a stated number of frames each; the other formats, one frame a block.
      const bool adpcm = tag == 2 || tag == 0x11;
      const std::uint64_t blocks = adpcm ? (length + block - 1) / block : length / block;
      const std::uint64_t frames = adpcm && fmtSize >= 20 ? blocks * Le16(fmt + 18) : blocks;
      if (frames > std::uint64_t{rate} * kMaxEffectSeconds) {
        error = TooLong(static_cast<double>(frames) / rate);
        return false;
      }
      return true;
    }
    at += 8 + std::size_t{length} + (length & 1);
  }
  error = fmt ? "truncated: the file ends before its sound starts" : "damaged: no sound in it";
  return false;
}

// libvorbisfile reads through these from bytes in memory.
struct MemorySource {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
};
std::size_t ReadMemory(void* into, std::size_t item, std::size_t count, void* source) {
  auto* m = static_cast<MemorySource*>(source);
  const std::size_t n = item ? std::min(count * item, m->size - m->at) / item * item : 0;
  std::memcpy(into, m->data + m->at, n);
  m->at += n;
  return item ? n / item : 0;
}
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<MemorySource*>(source);
  const ogg_int64_t base = whence == SEEK_SET ? 0
                           : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at)
                                                : static_cast<ogg_int64_t>(m->size);
  if (offset < -base || base + offset > static_cast<ogg_int64_t>(m->size)) return -1;
  m->at = static_cast<std::size_t>(base + offset);
  return 0;
}
long TellMemory(void* source) { return static_cast<long>(static_cast<MemorySource*>(source)->at); }
constexpr ov_callbacks kMemoryCallbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};

// Every page whole, with its checksum right, and the last one marked as the stream's end: a
// file cut short or damaged anywhere is refused at load, whether it is an effect or music.
bool CheckOggPages(const std::uint8_t* data, std::size_t size, std::string& error) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  ogg_page page;
  bool endMarked = false, damaged = false;
  constexpr std::size_t kPiece = 65536;
  // Fed before each search: libogg's search starts from its buffer, which is none until then.
  for (std::size_t fed = 0; fed < size && !damaged;) {
    const std::size_t n = std::min(kPiece, size - fed);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(n));
    if (!buffer) {
      damaged = true;
      break;
    }
    std::memcpy(buffer, data + fed, n);
    ogg_sync_wrote(&sync, static_cast<long>(n));
    fed += n;
    for (long found; !damaged && (found = ogg_sync_pageseek(&sync, &page)) != 0;) {
      if (found < 0)
        damaged = true;
      else
        endMarked = ogg_page_eos(&page) != 0;
    }
  }
  const bool leftOver = sync.fill > sync.returned;
  ogg_sync_clear(&sync);
  if (damaged) {
    error = "damaged: a page's checksum does not match, or bytes lie between pages";
    return false;
  }
  if (leftOver || !endMarked) {
    error = "truncated: the file ends before its sound does";
    return false;
  }
  return true;
}

std::string VorbisOpenError(int code) {
  switch (code) {
    case OV_ENOTVORBIS:
      return "not a sound file: an Ogg file without Vorbis sound";
    case OV_EVERSION:
      return "damaged: a Vorbis version this decoder does not know";
    default:
      return "damaged: its Vorbis headers cannot be read";
  }
}

bool OpenVorbis(MemorySource& source, OggVorbis_File& file, int& channels, int& rate,
                ogg_int64_t& frames, std::string& error) {
  const int opened = ov_open_callbacks(&source, &file, nullptr, 0, kMemoryCallbacks);
  if (opened != 0) {  // the file is cleared already
    error = VorbisOpenError(opened);
    return false;
  }
  const vorbis_info* info = ov_info(&file, -1);
  channels = info ? info->channels : 0;
  rate = info ? static_cast<int>(info->rate) : 0;
  frames = ov_pcm_total(&file, -1);
  // A file of several streams one after the other plays them all: each must be as the first.
  bool alike = true;
  for (long link = 1; link < ov_streams(&file); ++link) {
    const vorbis_info* next = ov_info(&file, static_cast<int>(link));
    alike = alike && next && next->channels == channels && next->rate == rate;
  }
  if (channels < 1 || channels > 2) {
    error = std::to_string(channels) + " channels: only mono and stereo Ogg Vorbis sounds play";
  } else if (!alike) {
    error = "damaged: its parts differ in rate or channels";
  } else if (rate <= 0) {
    error = "damaged: a rate of nothing";
  } else if (frames < 0) {
    error = "damaged: its length cannot be found";
  } else if (frames == 0) {
    error = "empty: no sound in it";
  } else {
    return true;
  }
  ov_clear(&file);
  return false;
}

// Frames of planar float from libvorbisfile, into interleaved stereo (mono on both sides).
void Interleave(float** planes, int channels, int frames, float* out) {
  const float* left = planes[0];
  const float* right = planes[channels > 1 ? 1 : 0];
  for (int i = 0; i < frames; ++i) {
    out[2 * i] = left[i];
    out[2 * i + 1] = right[i];
  }
}

}  // namespace

Ref<TSound> DecodeWav(const std::uint8_t* data, std::size_t size, std::string& error) {
  if (!IsWav(data, size)) {
    error = "not a WAV file";
    return nullptr;
  }
  if (size > kMaxSoundFileBytes) {  // bytes not from a file, which the loader checked
    error = "too large: over the limit of " + std::to_string(kMaxSoundFileBytes >> 20) + " MiB";
    return nullptr;
  }
  if (!CheckWavHeader(data, size, error)) return nullptr;
  SDL_AudioSpec layout;  // the file's sample format, channels and rate
  Uint8* samples = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1, &layout, &samples,
                      &bytes)) {
    error = std::string("cannot be decoded (") + SDL_GetError() + ")";
    return nullptr;
  }
  if (bytes == 0 || !samples) {
    SDL_FreeWAV(samples);
    error = "empty: no sound in it";
    return nullptr;
  }
  std::vector<float> mixed;
  const bool converted =
      ToMixFormat(samples, bytes, layout.format, layout.channels, layout.freq, mixed, error);
  SDL_FreeWAV(samples);
  return converted ? std::make_shared<TSound>(std::move(mixed)) : nullptr;
}

Ref<TSound> DecodeVorbis(const std::uint8_t* data, std::size_t size, std::string& error) {
  if (!IsOgg(data, size)) {
    error = "not an Ogg Vorbis file";
    return nullptr;
  }
  if (!CheckOggPages(data, size, error)) return nullptr;
  MemorySource source{data, size};
  OggVorbis_File file;
  int channels = 0, rate = 0;
  ogg_int64_t frames = 0;
  if (!OpenVorbis(source, file, channels, rate, frames, error)) return nullptr;
  // The file's own length, from its last page: nothing is decoded of one too long.
  if (frames > static_cast<ogg_int64_t>(rate) * kMaxEffectSeconds) {
    error = TooLong(static_cast<double>(frames) / rate);
    ov_clear(&file);
    return nullptr;
  }
  std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
  std::size_t got = 0;
  for (;;) {
    float** planes = nullptr;
    int link = 0;
    const long room = static_cast<long>(std::min<std::size_t>(4096, stereo.size() / 2 - got));
    const long n = room > 0 ? ov_read_float(&file, &planes, static_cast<int>(room), &link) : 0;
    if (n == 0) break;
    const vorbis_info* info = ov_info(&file, link);
    if (n < 0 || !info || info->channels != channels || info->rate != rate) {
      error = n < 0 ? "damaged: its sound data cannot be decoded"
                    : "damaged: its parts differ in rate or channels";
      ov_clear(&file);
      return nullptr;
    }
    Interleave(planes, channels, static_cast<int>(n), stereo.data() + 2 * got);
    got += static_cast<std::size_t>(n);
  }
  ov_clear(&file);
  if (got != stereo.size() / 2) {
    error = "truncated: the file ends before its sound does";
    return nullptr;
  }
  KeepFinite(stereo.data(), stereo.size());
  if (rate == kSoundRate) return std::make_shared<TSound>(std::move(stereo));
  std::vector<float> mixed;
  if (!ToMixFormat(stereo.data(), stereo.size() * sizeof(float), AUDIO_F32SYS, 2, rate, mixed,
                   error))
    return nullptr;
  return std::make_shared<TSound>(std::move(mixed));
}

Ref<TSound> DecodeSound(const std::uint8_t* data, std::size_t size, std::string& error) {
  if (IsWav(data, size)) return DecodeWav(data, size, error);
  if (IsOgg(data, size)) return DecodeVorbis(data, size, error);
  error = size == 0 ? "empty: the file holds nothing" : "not a sound file: neither WAV nor Ogg Vorbis";
  return nullptr;
}

// --- Music --------------------------------------------------------------------------------

struct TMusic::Decoder {
  std::vector<std::uint8_t> bytes;
  MemorySource source{nullptr, 0};
  OggVorbis_File file{};
  int channels = 0, rate = 0;
  ogg_int64_t frames = 0;
  // From the file's rate to the mix's; none when they are the same.
  SDL_AudioStream* resample = nullptr;
  bool failed = false;
  static constexpr int kPiece = 1024;
  float staging[kPiece * 2];

  ~Decoder() {
    if (resample) SDL_FreeAudioStream(resample);
    ov_clear(&file);
  }

  // Up to count frames at the file's rate into out as stereo, from the start again at the end;
  // 0 only when the data is damaged here.
  int Decode(float* out, int count) {
    for (int ends = 0; !failed && ends < 2;) {
      float** planes = nullptr;
      int link = 0;
      const long n = ov_read_float(&file, &planes, count, &link);
      if (n > 0) {
        Interleave(planes, channels, static_cast<int>(n), out);
        return static_cast<int>(n);
      }
      // The pages were whole at load, so a gap or an error here is a stream that does not
      // decode: it ends the music, as it refuses an effect, rather than decoding on past it
      // into whatever follows.
      if (n < 0 || ov_pcm_seek(&file, 0) != 0) failed = true;
      ++ends;  // two ends with nothing between: nothing to play
    }
    failed = true;
    return 0;
  }
};

TMusic::TMusic(std::unique_ptr<Decoder> decoder) : decoder_(std::move(decoder)) {}
TMusic::~TMusic() = default;

int TMusic::Stream(float* out, int count) {
  Decoder& d = *decoder_;
  int done = 0;
  if (!d.resample) {
    while (done < count) {
      const int n = d.Decode(out + 2 * done, count - done);
      if (n == 0) break;
      done += n;
    }
  } else {
    const int want = count * 2 * static_cast<int>(sizeof(float));
    while (SDL_AudioStreamAvailable(d.resample) < want) {
      const int n = d.Decode(d.staging, Decoder::kPiece);
      if (n == 0 || SDL_AudioStreamPut(d.resample, d.staging, n * 2 * sizeof(float)) != 0) break;
    }
    const int got = SDL_AudioStreamGet(d.resample, out, want);
    done = got > 0 ? got / (2 * static_cast<int>(sizeof(float))) : 0;
  }
  KeepFinite(out, 2 * static_cast<std::size_t>(done));
  std::fill(out + 2 * done, out + 2 * count, 0.0f);
  return done;
}

void TMusic::Rewind() {
  Decoder& d = *decoder_;
  // A stream that failed stays silent: when libvorbis fails to make its decoder (a damaged
  // codebook), it leaves the codebooks half made, and a seek would have it decode with them
  // (a division by zero). Only a new load of the file plays it again.
  d.failed = d.failed || ov_pcm_seek(&d.file, 0) != 0;
  if (d.resample) SDL_AudioStreamClear(d.resample);
}

std::int64_t TMusic::FileFrames() const { return decoder_->frames; }
int TMusic::FileRate() const { return decoder_->rate; }

Ref<TMusic> DecodeMusic(const std::uint8_t* data, std::size_t size, std::string& error) {
  if (!IsOgg(data, size)) {
    error = size == 0 ? "empty: the file holds nothing" : "not an Ogg Vorbis file";
    return nullptr;
  }
  if (!CheckOggPages(data, size, error)) return nullptr;
  auto decoder = std::make_unique<TMusic::Decoder>();
  decoder->bytes.assign(data, data + size);
  decoder->source = MemorySource{decoder->bytes.data(), size};
  if (!OpenVorbis(decoder->source, decoder->file, decoder->channels, decoder->rate,
                  decoder->frames, error)) {
    decoder->file = OggVorbis_File{};  // cleared by the failed open; nothing for the destructor
    return nullptr;
  }
  if (decoder->rate != kSoundRate) {
    decoder->resample = SDL_NewAudioStream(AUDIO_F32SYS, 2, decoder->rate, AUDIO_F32SYS, 2,
                                           kSoundRate);
    if (!decoder->resample) {
      error = std::string("cannot be converted (") + SDL_GetError() + ")";
      return nullptr;
    }
  }
  return std::make_shared<TMusic>(std::move(decoder));
}

// --- Files --------------------------------------------------------------------------------

namespace {

template <class T, class Decode>
Ref<T> LoadFile(std::string_view path, Decode decode) {
  OpenSoundDevice();
  const std::string name(path);
  std::vector<std::uint8_t> bytes;
  std::string error;
  Ref<T> loaded;
  if (ReadWholeFile(name, kMaxSoundFileBytes, bytes, error))
    loaded = decode(bytes.data(), bytes.size(), error);
  if (!loaded) std::fprintf(stderr, "sound %s: %s\n", name.c_str(), error.c_str());
  return loaded;
}

}  // namespace

Ref<TSound> LoadSoundFile(std::string_view path) { return LoadFile<TSound>(path, DecodeSound); }
Ref<TMusic> LoadMusicFile(std::string_view path) { return LoadFile<TMusic>(path, DecodeMusic); }

}  // namespace Platform
