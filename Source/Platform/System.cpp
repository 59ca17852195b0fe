#include "Platform/System.h"

#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Platform {

namespace {
std::function<int()> fakeNow;
std::function<void(int)> fakeSleep;
}  // namespace

int Millisecs() {
  if (fakeNow) return fakeNow();
  // CLOCK_BOOTTIME counts from boot and goes on while the system is suspended, so it is the
  // time since the system started; CLOCK_MONOTONIC would leave the suspended spans out.
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const std::uint64_t ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                           static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<int>(static_cast<std::uint32_t>(ms));  // wraps into the Int's range
}

void Delay(int ms) {
  if (fakeSleep) return fakeSleep(ms);
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

void SetTimeSource(std::function<int()> now, std::function<void(int)> sleep) {
  fakeNow = std::move(now);
  fakeSleep = std::move(sleep);
}

void End(int status) {
  std::fflush(nullptr);
  SDL_Quit();
  // No static destructors: they would release textures after their context has gone.
  std::_Exit(status);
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
