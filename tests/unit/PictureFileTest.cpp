// Pictures from PNG files: every kind of PNG decodes to the pixels it stores, and every file
// that cannot be used gives Null and one line naming it, before taking memory for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "Platform/Holdings.h"
#include "Platform/ImageFile.h"
#include "PngFiles.h"

using namespace Platform;

namespace {

// A sample within the bit depth that differs from its neighbours; 16-bit ones are multiples
// of 257, which 8 bits keep exactly.
std::uint16_t SampleAt(int i, int depth) {
  const int levels = depth == 16 ? 256 : 1 << depth;
  const int v = (i * 37 + 11) % levels;
  return static_cast<std::uint16_t>(depth == 16 ? v * 257 : v);
}

std::uint8_t To8(std::uint16_t v, int depth) {
  if (depth == 16) return static_cast<std::uint8_t>(v >> 8);
  return static_cast<std::uint8_t>(v * 255 / ((1 << depth) - 1));
}

PngPicture Picture(int colorType, int depth, bool interlaced) {
  PngPicture p;
  p.width = 9;  // odd sizes: every Adam7 pass has a partial block
  p.height = 7;
  p.colorType = colorType;
  p.bitDepth = depth;
  p.interlaced = interlaced;
  const int count = p.width * p.height * PngChannels(colorType);
  for (int i = 0; i < count; ++i) p.samples.push_back(SampleAt(i, depth));
  if (colorType == 3) {
    for (int i = 0; i < 1 << depth; ++i)
      p.palette.push_back(
          {std::uint8_t(i * 53), std::uint8_t(255 - i * 29), std::uint8_t(i * 7 + 3)});
    // Some entries translucent or clear, the others opaque (no entry in the chunk).
    p.paletteAlpha = {0, 128, 255};
    p.paletteAlpha.resize(std::min(p.paletteAlpha.size(), p.palette.size()));
  }
  return p;
}

// The RGBA the picture stores at pixel i.
std::array<std::uint8_t, 4> Expected(const PngPicture& p, int i) {
  const int n = PngChannels(p.colorType);
  const std::uint16_t* s = &p.samples[static_cast<std::size_t>(i) * n];
  const int d = p.bitDepth;
  switch (p.colorType) {
    case 0:
      return {To8(s[0], d), To8(s[0], d), To8(s[0], d), 255};
    case 4:
      return {To8(s[0], d), To8(s[0], d), To8(s[0], d), To8(s[1], d)};
    case 2:
      return {To8(s[0], d), To8(s[1], d), To8(s[2], d), 255};
    case 6:
      return {To8(s[0], d), To8(s[1], d), To8(s[2], d), To8(s[3], d)};
    default: {
      const auto& c = p.palette[s[0]];
      const std::uint8_t a = s[0] < p.paletteAlpha.size() ? p.paletteAlpha[s[0]] : 255;
      return {c[0], c[1], c[2], a};
    }
  }
}

struct Kind {
  int colorType, depth;
};

// The line the loader writes for path, and its result.
struct Loaded {
  Ref<TPixmap> pixmap;
  std::string line;
};
Loaded LoadCapturing(const std::string& path) {
  testing::internal::CaptureStderr();
  Loaded loaded{LoadPixmapFile(path), ""};
  loaded.line = testing::internal::GetCapturedStderr();
  return loaded;
}

std::string TempPath(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / "varnel-picture-tests";
  std::filesystem::create_directories(dir);
  const auto u8 = (dir / name).u8string();
  return std::string(u8.begin(), u8.end());
}

}  // namespace

TEST(PictureFile, EveryColourTypeBitDepthAndInterlaceDecodesToTheStoredPixels) {
  const Kind kinds[] = {{0, 1},  {0, 2}, {0, 4},  {0, 8}, {0, 16}, {4, 8}, {4, 16}, {2, 8},
                        {2, 16}, {6, 8}, {6, 16}, {3, 1}, {3, 2},  {3, 4}, {3, 8}};
  for (const Kind& kind : kinds)
    for (bool interlaced : {false, true}) {
      SCOPED_TRACE("colour type " + std::to_string(kind.colorType) + ", " +
                   std::to_string(kind.depth) + " bits" + (interlaced ? ", interlaced" : ""));
      const PngPicture picture = Picture(kind.colorType, kind.depth, interlaced);
      const auto file = EncodePng(picture);
      ASSERT_FALSE(file.empty());
      std::string error;
      const Ref<TPixmap> pixmap = DecodePng(file.data(), file.size(), error);
      ASSERT_TRUE(pixmap) << error;
      ASSERT_EQ(pixmap->Format(), PF_RGBA8888);
      ASSERT_EQ(pixmap->Width(), picture.width);
      ASSERT_EQ(pixmap->Height(), picture.height);
      int wrong = 0;
      for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
          const auto want = Expected(picture, y * picture.width + x);
          const std::uint8_t* got = pixmap->Row(y) + 4 * x;
          // 16-bit interlaced pictures go through linear light: within one level.
          const int tolerance = kind.depth == 16 && interlaced ? 1 : 0;
          bool near = true;
          for (int c = 0; c < 4; ++c) near = near && std::abs(got[c] - want[c]) <= tolerance;
          if (near) continue;
          if (++wrong <= 3)
            ADD_FAILURE() << "pixel " << x << "," << y << ": " << int(got[0]) << " " << int(got[1])
                          << " " << int(got[2]) << " " << int(got[3]) << ", stored " << int(want[0])
                          << " " << int(want[1]) << " " << int(want[2]) << " " << int(want[3]);
        }
      EXPECT_EQ(wrong, 0);
    }
}

TEST(PictureFile, AFileWithAUtf8NameInAUtf8FolderLoads) {
  const std::string folder = TempPath("Bilder \xC3\xBC \xE2\x98\x83");  // "Bilder ü ☃"
  std::filesystem::create_directories(
      std::filesystem::path(std::u8string(folder.begin(), folder.end())));
  const std::string path = folder + "/\xC3\x84rger \xE6\x97\xA5.png";  // "Ärger 日.png"
  ASSERT_TRUE(WriteFileBytes(path, EncodePng(Picture(6, 8, false))));
  const Loaded loaded = LoadCapturing(path);
  ASSERT_TRUE(loaded.pixmap) << loaded.line;
  EXPECT_EQ(loaded.pixmap->Width(), 9);
  EXPECT_EQ(loaded.line, "");
}

TEST(PictureFile, AFileThatCannotBeUsedGivesNullAndOneLineNamingItAndWhy) {
  const auto good = EncodePng(Picture(2, 8, false));
  auto truncated = good;
  truncated.resize(good.size() / 2);
  // A flipped bit in the first chunk's data leaves its checksum wrong.
  auto badCrc = good;
  badCrc[8 + 8 + 2] ^= 0x01;
  // The file ends with the last IDAT's checksum (4 bytes) and IEND (12): a flipped bit in
  // that checksum, and one in the compressed data's own check just before it.
  auto badIdatCrc = good;
  badIdatCrc[good.size() - 12 - 2] ^= 0x40;
  auto badDeflate = good;
  badDeflate[good.size() - 12 - 6] ^= 0x40;
  auto wide = PngHeader(kMaxPictureSide + 1, 1);
  const auto idat = PngChunk("IDAT", {0x78, 0x9c});
  wide.insert(wide.end(), idat.begin(), idat.end());
  auto high = PngHeader(1, kMaxPictureSide + 1);
  high.insert(high.end(), idat.begin(), idat.end());
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* says;
  };
  const Case cases[] = {
      {"text.png",
       {'h', 'e', 'l', 'l', 'o', '\n', 'w', 'o', 'r', 'l', 'd', '\n'},
       "not a PNG file"},
      {"empty.png", {}, "not a PNG file"},
      {"truncated.png", truncated, "truncated"},
      {"header-crc.png", badCrc, "damaged: a checksum does not match"},
      {"data-crc.png", badIdatCrc, "damaged: a checksum does not match"},
      {"deflate.png", badDeflate, "damaged: IDAT"},
      {"wide.png", wide, "over the limit of 2048 x 2048"},
      {"high.png", high, "over the limit of 2048 x 2048"},
  };
  const auto pixmapsBefore = TLiveCount<TPixmap>::Live();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = TempPath(c.name);
    ASSERT_TRUE(WriteFileBytes(path, c.bytes));
    const Loaded loaded = LoadCapturing(path);
    EXPECT_FALSE(loaded.pixmap);
    EXPECT_EQ(loaded.line, "picture " + path + ": " + loaded.line.substr(path.size() + 10));
    EXPECT_NE(loaded.line.find(c.says), std::string::npos) << loaded.line;
    EXPECT_EQ(std::count(loaded.line.begin(), loaded.line.end(), '\n'), 1) << loaded.line;
  }
  const std::string missing = TempPath("no such picture.png");
  const Loaded loaded = LoadCapturing(missing);
  EXPECT_FALSE(loaded.pixmap);
  EXPECT_EQ(loaded.line.rfind("picture " + missing + ": cannot be opened", 0), 0u) << loaded.line;
  // A folder opens on some systems and reads nothing; on others it does not open.
  const std::string folder = TempPath("a folder.png");
  std::filesystem::create_directories(
      std::filesystem::path(std::u8string(folder.begin(), folder.end())));
  const Loaded fromFolder = LoadCapturing(folder);
  EXPECT_FALSE(fromFolder.pixmap);
  EXPECT_EQ(fromFolder.line.rfind("picture " + folder + ": cannot be ", 0), 0u) << fromFolder.line;
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadImageFile(missing), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(TLiveCount<TPixmap>::Live(), pixmapsBefore);
}

TEST(PictureFile, TheSideLimitIsInclusive) {
  PngPicture picture;
  picture.width = kMaxPictureSide;
  picture.height = 1;
  picture.colorType = 0;
  picture.samples.assign(kMaxPictureSide, 200);
  const auto file = EncodePng(picture);
  std::string error;
  const Ref<TPixmap> pixmap = DecodePng(file.data(), file.size(), error);
  ASSERT_TRUE(pixmap) << error;
  EXPECT_EQ(pixmap->Width(), kMaxPictureSide);
  EXPECT_EQ(pixmap->Row(0)[4 * (kMaxPictureSide - 1)], 200);
}

TEST(PictureFile, AHugeHeaderIsRefusedBeforeAnyMemoryIsTakenForItsPixels) {
  auto huge = PngHeader(100000, 100000);
  const auto idat = PngChunk("IDAT", {0x78, 0x9c});
  huge.insert(huge.end(), idat.begin(), idat.end());
  const auto before = AllocationCounter::LiveNow();
  AllocationCounter::Start();
  std::string error;
  const Ref<TPixmap> pixmap = DecodePng(huge.data(), huge.size(), error);
  const long allocations = AllocationCounter::Stop();
  EXPECT_FALSE(pixmap);
  EXPECT_EQ(error, "too large: 100000 x 100000 pixels, over the limit of 2048 x 2048");
  // The error's text is all that was taken (a row alone would be 400,000 bytes).
  EXPECT_LE(allocations, 4);
  EXPECT_LT(AllocationCounter::LiveNow().bytes - before.bytes, 4096);
}

TEST(PictureFile, AFileOverTheSizeLimitIsRefusedUnread) {
  const std::string path = TempPath("big.png");
  {
    const auto good = EncodePng(Picture(6, 8, false));
    ASSERT_TRUE(WriteFileBytes(path, good));
  }
  // Grown without writing: the file system keeps it sparse, and the loader must not read it.
  std::filesystem::resize_file(std::filesystem::path(std::u8string(path.begin(), path.end())),
                               kMaxPictureFileBytes + 1);
  const auto before = AllocationCounter::LiveNow();
  const Loaded loaded = LoadCapturing(path);
  EXPECT_FALSE(loaded.pixmap);
  EXPECT_NE(loaded.line.find("too large: 67108865 bytes, over the limit of 64 MiB"),
            std::string::npos)
      << loaded.line;
  EXPECT_LT(AllocationCounter::LiveNow().bytes - before.bytes, 1 << 20);
  std::filesystem::remove(std::filesystem::path(std::u8string(path.begin(), path.end())));
}
