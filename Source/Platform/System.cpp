#include "Platform/System.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Platform/Clock.h"
#include "Platform/Display.h"
#include "Platform/ProcessEnd.h"

namespace Platform {

namespace {
std::function<int()> fakeNow;
std::function<void(int)> fakeSleep;
}  // namespace

int Millisecs() {
  if (fakeNow) return fakeNow();
  // Wraps into the Int's range.
  return static_cast<int>(static_cast<std::uint32_t>(BootMilliseconds()));
}

void Delay(int ms) {
  if (fakeSleep) return fakeSleep(ms);
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

void WaitForEvent(int ms) {
  if (fakeSleep) return fakeSleep(ms);
  SleepUntilEvent(ms);
}

void SetTimeSource(std::function<int()> now, std::function<void(int)> sleep) {
  fakeNow = std::move(now);
  fakeSleep = std::move(sleep);
}

void End(int status) {
  std::fflush(nullptr);
  SDL_Quit();
  EndProcess(status);
}

// Paths cross this file as UTF-8 on every platform (u8 forms): Windows' narrow forms would
// use the ANSI code page, which cannot name every folder.
std::string CurrentDir() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::current_path(error);
  const std::u8string utf8 = path.generic_u8string();
  std::string dir(utf8.begin(), utf8.end());
  // A root keeps its separator: "/", and "C:/" (plain "C:" names the drive's current folder).
  const std::size_t root = path.root_path().generic_u8string().size();
  while (dir.size() > std::max<std::size_t>(root, 1) && dir.back() == '/') dir.pop_back();
  return dir;
}

bool ChangeToProgramDir() {
  char* base = SDL_GetBasePath();  // UTF-8, with a trailing separator
  if (!base) return false;
  const std::string utf8 = base;
  SDL_free(base);
  std::error_code error;
  std::filesystem::current_path(std::u8string(utf8.begin(), utf8.end()), error);
  return !error;
}

}  // namespace Platform
