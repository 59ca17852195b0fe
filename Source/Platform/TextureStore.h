// The renderer's textures in main memory (internal to the platform; no GL here).
//
// A texture's pixels are held as bands of kBandRows rows, and a band with the same pixels as
// another is held once; identical images are one texture with several users. A handle carries
// its slot's generation: a handle kept past its texture's release names nothing, never the
// texture that took the slot, and every call given one reports it (SetStaleHandler) and does
// nothing. GPU copies are the backend's: it makes them from a TSource and drops those the
// store lists as retired.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Render {

// An opaque texture handle; kAtlas names the built-in font atlas, which the backend owns.
using Texture = std::uint32_t;
constexpr Texture kAtlas = 0;

// What a GPU copy is made from: the atlas, a texture's whole image, or one band.
struct TSource {
  enum Kind : std::uint8_t { Atlas, Whole, Band };
  Kind kind = Atlas;
  std::uint32_t id = 0;  // Whole: the texture's handle; Band: the band's index and generation
  bool operator==(const TSource&) const = default;
};

// A source's pixels, top row first, as RGBA.
struct TSourcePixels {
  int width = 0, height = 0;
  bool filtered = false;
  const std::uint8_t* rgba = nullptr;  // nullptr: the source is no longer held
};

// The textures held (the atlas aside), the references to them and their pixels' bytes.
struct TextureCount {
  std::int64_t textures, users, bytes;
};

namespace Store {

constexpr int kBandRows = 32;

// A texture of w x h RGBA pixels (top row first), or another user of an identical one
// (`fresh` false).
Texture Create(int w, int h, const std::uint8_t* rgba, bool filtered, bool& fresh);
// Lets go of one user; the last one frees the texture, retiring its sources.
void Release(Texture texture);
// Whether the handle names a texture held now. kAtlas is held; 0 users' handles are stale.
bool Check(Texture texture);
int Height(Texture texture);
// The references held to the texture; 0 for a stale handle.
int Users(Texture texture);
// The texture's pixels, whole, as given to Create.
std::vector<std::uint8_t> Pixels(Texture texture);
TextureCount Count();

// Whether drawings of the texture at natural size go band by band (it shares a band with
// another texture): then GL too holds the shared rows once.
bool Banded(Texture texture);
// The band that holds texel row `row` of a banded texture: its source, its first texel row
// within the texture and its number of rows.
TSource BandAt(Texture texture, int row, int& firstRow, int& rows);
// A dense index for tables of GPU copies: one per texture slot, or per band, held at once.
std::uint32_t IndexOf(const TSource& source);

// The pixels a GPU copy of the source is made from; a whole image of several bands is
// assembled into `scratch`. Empty (rgba nullptr) when the source is no longer held.
TSourcePixels PixelsOf(const TSource& source, std::vector<std::uint8_t>& scratch);
// Moves the sources whose GPU copies are no longer wanted, since the last call, to `retired`.
void TakeRetired(std::vector<TSource>& retired);

// Who hears of a stale handle: by default, debug builds write the line on stderr and abort,
// release builds count it (StaleHandles) and go on. Tests install their own.
using StaleHandler = void (*)(const std::string& message);
void SetStaleHandler(StaleHandler handler);
std::int64_t StaleHandles();

}  // namespace Store

}  // namespace Platform::Render
