// The browser's System.h: Emscripten's C library, inside a web page.
#include <SDL.h>
#include <emscripten.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Platform/System.h"

namespace Platform {

namespace {
std::function<int()> fakeNow;
std::function<void(int)> fakeSleep;
}  // namespace

// A page cannot see the system's boot time (there is no CLOCK_BOOTTIME: asking for it fails
// and leaves 0). The clock counts from the page's load instead: Emscripten's monotonic clock
// is the page's performance.now(), whose origin is the start of the page's navigation.
int Millisecs() {
  if (fakeNow) return fakeNow();
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::uint64_t ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                           static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<int>(static_cast<std::uint32_t>(ms));
}

// SDL_Delay yields to the browser for the time (the build links with ASYNCIFY).
void Delay(int ms) {
  if (fakeSleep) return fakeSleep(ms);
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

void SetTimeSource(std::function<int()> now, std::function<void(int)> sleep) {
  fakeNow = std::move(now);
  fakeSleep = std::move(sleep);
}

// The page learns the status through Module.onExit, which a forced exit calls (a plain one
// would not while the runtime is kept alive). The runtime is not torn down: static
// destructors would release textures after SDL_Quit took their context away.
void End(int status) {
  std::fflush(nullptr);
  SDL_Quit();
  emscripten_force_exit(status);
}

std::string CurrentDir() {
  std::error_code error;
  std::string dir = std::filesystem::current_path(error).generic_string();
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

bool ChangeToProgramDir() {
  char* base = SDL_GetBasePath();
  if (!base) return false;
  const bool changed = chdir(base) == 0;
  SDL_free(base);
  return changed;
}

}  // namespace Platform
