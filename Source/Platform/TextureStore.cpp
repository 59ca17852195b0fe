#include "Platform/TextureStore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace Platform::Render::Store {

namespace {

// A handle is its slot's index + 1 in the low bits and the slot's generation above them; a
// band's source id is its index and generation the same way. A slot's generation moves on
// when it is freed, so a stale handle is caught until the slot has been reused 4,096 times.
constexpr int kIndexBits = 20;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr std::uint32_t kGenerationMask = (1u << (32 - kIndexBits)) - 1;

std::uint32_t Pack(std::uint32_t index, std::uint32_t generation) {
  return generation << kIndexBits | index;
}

struct Band {
  int width = 0, rows = 0;
  int users = 0;  // the textures' references to it; 0: the slot is free
  std::uint32_t generation = 0;
  std::uint64_t hash = 0;
  std::vector<std::uint8_t> pixels;
};

struct Slot {
  int width = 0, height = 0;
  bool filtered = false;
  int users = 0;  // 0: the slot is free
  std::uint32_t generation = 0;
  std::uint64_t hash = 0;
  std::vector<int> bands;  // top first, indices into the bands
};

struct State {
  std::vector<Slot> slots;  // handle h names slots[(h & kIndexMask) - 1]
  std::vector<std::uint32_t> freeSlots;
  // Textures by the hash of their bands: identical images (one look on many windows) share.
  std::unordered_multimap<std::uint64_t, Texture> byHash;
  std::vector<Band> bands;
  std::vector<int> freeBands;
  std::unordered_multimap<std::uint64_t, int> bandsByHash;
  std::vector<TSource> retired;
  StaleHandler onStale = nullptr;
  std::int64_t staleHandles = 0;
};

// Never destroyed: images held by type-level state release their textures during static
// destruction, in no order relative to this file's.
State& store = *new State;

void ReportStale(Texture texture, const char* why) {
  ++store.staleHandles;
  char line[160];
  std::snprintf(line, sizeof line, "texture handle %u (slot %u, generation %u) %s", texture,
                texture & kIndexMask, texture >> kIndexBits, why);
  if (store.onStale) return store.onStale(line);
#ifndef NDEBUG
  std::fprintf(stderr, "%s\n", line);
  std::abort();
#endif
}

// The texture's slot; nullptr, reported, for a handle that names none held now.
Slot* SlotOf(Texture texture) {
  if (texture == kAtlas) return nullptr;
  const std::uint32_t index = (texture & kIndexMask) - 1;
  if (index >= store.slots.size()) {
    ReportStale(texture, "names no texture");
    return nullptr;
  }
  Slot& slot = store.slots[index];
  if (slot.users == 0 || slot.generation != texture >> kIndexBits) {
    ReportStale(texture, "is stale: its texture was released");
    return nullptr;
  }
  return &slot;
}

Texture HandleOf(const Slot& slot) {
  return Pack(static_cast<std::uint32_t>(&slot - store.slots.data()) + 1, slot.generation);
}

std::uint64_t HashOf(int w, int h, const std::uint8_t* rgba) {
  std::uint64_t hash = (std::uint64_t(w) << 32 ^ std::uint64_t(h)) * 0x9E3779B97F4A7C15ull;
  const std::size_t bytes = std::size_t(w) * h * 4;
  std::size_t i = 0;
  for (std::uint64_t word; i + 8 <= bytes; i += 8) {
    std::memcpy(&word, rgba + i, 8);
    hash = (hash ^ word) * 0x100000001B3ull;
    hash ^= hash >> 29;
  }
  for (; i < bytes; ++i) hash = (hash ^ rgba[i]) * 0x100000001B3ull;
  return hash;
}

template <class Map, class Value>
void EraseEntry(Map& map, std::uint64_t hash, Value value) {
  for (auto [it, end] = map.equal_range(hash); it != end; ++it)
    if (it->second == value) return void(map.erase(it));
}

// A band of `rows` rows of `width` pixels: the one held already with these pixels, or a new
// one. Either way the caller holds a reference to it.
int AcquireBand(int width, int rows, const std::uint8_t* rgba) {
  const std::uint64_t hash = HashOf(width, rows, rgba);
  const std::size_t bytes = std::size_t(width) * rows * 4;
  for (auto [it, end] = store.bandsByHash.equal_range(hash); it != end; ++it) {
    Band& same = store.bands[it->second];
    if (same.width != width || same.rows != rows) continue;
    if (std::memcmp(same.pixels.data(), rgba, bytes) != 0) continue;
    ++same.users;
    return it->second;
  }
  int index;
  if (!store.freeBands.empty()) {
    index = store.freeBands.back();
    store.freeBands.pop_back();
  } else {
    index = static_cast<int>(store.bands.size());
    store.bands.emplace_back();
  }
  Band& band = store.bands[index];
  band = Band{width, rows, 1, band.generation, hash, std::vector<std::uint8_t>(rgba, rgba + bytes)};
  store.bandsByHash.emplace(hash, index);
  return index;
}

void ReleaseBand(int index) {
  Band& band = store.bands[index];
  if (--band.users > 0) return;
  EraseEntry(store.bandsByHash, band.hash, index);
  store.retired.push_back({TSource::Band, Pack(std::uint32_t(index), band.generation)});
  band = Band{0, 0, 0, (band.generation + 1) & kGenerationMask, 0, {}};
  store.freeBands.push_back(index);
}

bool SharesABand(const Slot& slot) {
  return std::any_of(slot.bands.begin(), slot.bands.end(),
                     [](int band) { return store.bands[band].users > 1; });
}

bool IsBanded(const Slot& slot) { return slot.bands.size() > 1 && SharesABand(slot); }

}  // namespace

Texture Create(int w, int h, const std::uint8_t* rgba, bool filtered, bool& fresh) {
  fresh = false;
  std::vector<int> bands;
  for (int top = 0; top < h; top += kBandRows)
    bands.push_back(AcquireBand(w, std::min(kBandRows, h - top), rgba + std::size_t(top) * w * 4));
  std::uint64_t hash =
      (std::uint64_t(w) << 33 ^ std::uint64_t(h) << 1 ^ filtered) * 0x9E3779B97F4A7C15ull;
  for (const int band : bands) hash = (hash ^ std::uint64_t(band)) * 0x100000001B3ull;
  for (auto [it, end] = store.byHash.equal_range(hash); it != end; ++it) {
    Slot& same = store.slots[(it->second & kIndexMask) - 1];
    if (same.width != w || same.height != h || same.filtered != filtered || same.bands != bands)
      continue;
    for (const int band : bands) ReleaseBand(band);
    ++same.users;
    return it->second;
  }
  std::uint32_t index;
  if (!store.freeSlots.empty()) {
    index = store.freeSlots.back();
    store.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(store.slots.size());
    store.slots.emplace_back();
  }
  fresh = true;
  Slot& slot = store.slots[index];
  slot = Slot{w, h, filtered, 1, slot.generation, hash, std::move(bands)};
  const Texture handle = HandleOf(slot);
  store.byHash.emplace(hash, handle);
  if (IsBanded(slot)) {
    // Every texture it newly shares a band with is drawn in bands from now on: the whole
    // images those had on the GPU are no longer wanted.
    for (const int band : slot.bands) {
      if (store.bands[band].users != 2) continue;  // shared before, or not at all
      for (const Slot& other : store.slots)
        if (&other != &slot && other.users > 0 && other.bands.size() > 1 &&
            std::find(other.bands.begin(), other.bands.end(), band) != other.bands.end())
          store.retired.push_back({TSource::Whole, HandleOf(other)});
    }
  }
  return handle;
}

void Release(Texture texture) {
  Slot* slot = SlotOf(texture);
  if (!slot) return;
  if (--slot->users > 0) return;
  EraseEntry(store.byHash, slot->hash, texture);
  store.retired.push_back({TSource::Whole, texture});
  for (const int band : slot->bands) ReleaseBand(band);
  *slot = Slot{0, 0, false, 0, (slot->generation + 1) & kGenerationMask, 0, {}};
  store.freeSlots.push_back((texture & kIndexMask) - 1);
}

bool Check(Texture texture) { return texture == kAtlas || SlotOf(texture); }

int Users(Texture texture) {
  const Slot* slot = SlotOf(texture);
  return slot ? slot->users : 0;
}

int Height(Texture texture) {
  const Slot* slot = SlotOf(texture);
  return slot ? slot->height : 0;
}

std::vector<std::uint8_t> Pixels(Texture texture) {
  std::vector<std::uint8_t> scratch;
  const TSourcePixels pixels = PixelsOf({TSource::Whole, texture}, scratch);
  if (!pixels.rgba) return {};
  if (scratch.empty())
    scratch.assign(pixels.rgba, pixels.rgba + std::size_t(pixels.width) * pixels.height * 4);
  return scratch;
}

TextureCount Count() {
  TextureCount count{0, 0, 0};
  for (const Slot& slot : store.slots)
    if (slot.users > 0) {
      ++count.textures;
      count.users += slot.users;
    }
  for (const Band& band : store.bands)
    if (band.users > 0) count.bytes += std::int64_t(band.width) * band.rows * 4;
  return count;
}

bool Banded(Texture texture) {
  const Slot* slot = SlotOf(texture);
  return slot && IsBanded(*slot);
}

TSource BandAt(Texture texture, int row, int& firstRow, int& rows) {
  const Slot& slot = store.slots[(texture & kIndexMask) - 1];
  const int index = std::clamp(row / kBandRows, 0, int(slot.bands.size()) - 1);
  const int band = slot.bands[index];
  firstRow = index * kBandRows;
  rows = store.bands[band].rows;
  return {TSource::Band, Pack(std::uint32_t(band), store.bands[band].generation)};
}

std::uint32_t IndexOf(const TSource& source) {
  return source.kind == TSource::Whole ? (source.id & kIndexMask) - 1 : source.id & kIndexMask;
}

TSourcePixels PixelsOf(const TSource& source, std::vector<std::uint8_t>& scratch) {
  scratch.clear();
  if (source.kind == TSource::Band) {
    const std::uint32_t index = source.id & kIndexMask;
    if (index >= store.bands.size()) return {};
    const Band& band = store.bands[index];
    if (band.users == 0 || band.generation != source.id >> kIndexBits) return {};
    return {band.width, band.rows, false, band.pixels.data()};
  }
  const Slot* slot = source.kind == TSource::Whole ? SlotOf(source.id) : nullptr;
  if (!slot) return {};
  if (slot->bands.size() == 1)  // the band is the image: no copy to assemble
    return {slot->width, slot->height, slot->filtered, store.bands[slot->bands[0]].pixels.data()};
  scratch.reserve(std::size_t(slot->width) * slot->height * 4);
  for (const int band : slot->bands)
    scratch.insert(scratch.end(), store.bands[band].pixels.begin(), store.bands[band].pixels.end());
  return {slot->width, slot->height, slot->filtered, scratch.data()};
}

void TakeRetired(std::vector<TSource>& retired) {
  retired.insert(retired.end(), store.retired.begin(), store.retired.end());
  store.retired.clear();
}

void SetStaleHandler(StaleHandler handler) { store.onStale = handler; }
std::int64_t StaleHandles() { return store.staleHandles; }

}  // namespace Platform::Render::Store
