// What the platform layer holds alive right now, for leak checks.
//
// A run of frames that creates nothing must end holding exactly what it started with: the
// same textures, images and pixmaps. Long-run tests compare two readings; a figure that grew
// names what leaked. The figures cost nothing to keep (a counter per object kind) and do not
// depend on the GL driver, whose own memory they leave out.
#pragma once

#include <cstdint>

namespace Platform {

struct THoldings {
  std::int64_t Textures = 0;      // the renderer's textures (identical images share one)
  std::int64_t TextureUsers = 0;  // references to them: images alive and direct users
  std::int64_t TextureBytes = 0;  // their pixels held, 4 bytes each, shared rows once
  std::int64_t Images = 0;
  std::int64_t Pixmaps = 0;
  bool operator==(const THoldings&) const = default;
};

THoldings Holdings();

// A member that counts the live objects of its owner's kind: constructed, copied and
// destroyed with its owner.
template <class Owner>
class TLiveCount {
 public:
  TLiveCount() noexcept { ++live; }
  TLiveCount(const TLiveCount&) noexcept { ++live; }
  TLiveCount& operator=(const TLiveCount&) noexcept { return *this; }
  ~TLiveCount() { --live; }
  static std::int64_t Live() noexcept { return live; }

 private:
  static inline std::int64_t live = 0;
};

}  // namespace Platform
