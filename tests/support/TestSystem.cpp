#include <malloc.h>
#include <stdlib.h>

#include <fstream>

#include "TestSystem.h"

namespace TestSystem {

void SetEnv(const char* name, const char* value, bool replace) {
  setenv(name, value, replace ? 1 : 0);
}

std::filesystem::path ProgramPath() { return std::filesystem::read_symlink("/proc/self/exe"); }

Uptime SystemUptime() {
  std::ifstream uptime("/proc/uptime");
  double seconds = 0;
  uptime >> seconds;
  // The kernel's count, to 10 ms, of the same boot clock the program reads.
  return {static_cast<std::int64_t>(seconds * 1000), 20};
}

void* AlignedAllocate(std::size_t size, std::size_t alignment) noexcept {
  void* p = nullptr;
  return posix_memalign(&p, alignment, size) == 0 ? p : nullptr;
}

void AlignedFree(void* p) noexcept { free(p); }

std::size_t BlockSize(void* p) noexcept { return malloc_usable_size(p); }
std::size_t AlignedBlockSize(void* p, std::size_t) noexcept { return malloc_usable_size(p); }

void PreferWindowlessVideo() { SetEnv("SDL_VIDEODRIVER", "offscreen", false); }

// X11 and the offscreen driver report nothing of their own that a test's input could lose to.
bool SettleNewWindow() { return true; }

WindowRoom TestWindowRoom() { return {}; }

}  // namespace TestSystem
