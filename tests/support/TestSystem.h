// What the tests need from the operating system, one file per platform (TestSystem.cpp for
// Linux, TestSystemWindows.cpp for Windows): the environment, the program's own path, the
// system's own count of time since boot, aligned allocation, block sizes, how test windows open
// and what the window system says of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "Platform/Scale.h"

namespace TestSystem {

// Sets an environment variable of this process; an existing value stays unless replace.
void SetEnv(const char* name, const char* value, bool replace);
// The running program's file.
std::filesystem::path ProgramPath();

// Milliseconds since boot as the system itself reports them, and how far a reading of the
// program's clock taken at the same moment may lie from them (the report's own steps).
struct Uptime {
  std::int64_t ms;
  int toleranceMs;
};
Uptime SystemUptime();

// Memory aligned to alignment (a power of two, at least the size of a pointer), freed only by
// AlignedFree; nullptr when there is none.
void* AlignedAllocate(std::size_t size, std::size_t alignment) noexcept;
void AlignedFree(void* p) noexcept;
// The usable size of a live block from malloc, or from AlignedAllocate with that alignment.
std::size_t BlockSize(void* p) noexcept;
std::size_t AlignedBlockSize(void* p, std::size_t alignment) noexcept;

// Picks where rendering tests open their window, unless the environment already names a
// video driver: an offscreen surface where SDL has one with GL, else a real window.
void PreferWindowlessVideo();
// Waits until a just-opened window is settled: whatever the window system reports on its
// own about a new window (focus, and with it the real pointer) has been taken in, so that
// it cannot replace input a test posts afterwards. False when that never happened.
bool SettleNewWindow();

// The test's window as the window system itself has it: its client area, what its frame adds,
// and the room windows have on the desktop (without panels). All {0, 0} where the tests cannot
// ask (Linux, where the render tests draw offscreen).
struct WindowRoom {
  Platform::TSize client, frame, usable;
};
WindowRoom TestWindowRoom();

}  // namespace TestSystem
