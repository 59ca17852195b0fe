#include <malloc.h>
#include <stdlib.h>
#include <windows.h>

#include <chrono>
#include <iterator>
#include <thread>

#include "Platform/Graphics.h"
#include "Platform/Input.h"
#include "TestSystem.h"

namespace TestSystem {

void SetEnv(const char* name, const char* value, bool replace) {
  if (!replace && getenv(name)) return;
  _putenv_s(name, value);                // the C runtime's copy
  SetEnvironmentVariableA(name, value);  // and the process's, which SDL reads
}

std::filesystem::path ProgramPath() {
  wchar_t path[32768];
  const DWORD length = GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
  return std::filesystem::path(path, path + length);
}

Uptime SystemUptime() {
  // Windows' own count since boot. It steps by 10 to 16 ms, so a reading may lag by a step
  // more than the kernel's count on Linux. (Under Wine, /proc/uptime would not do: Wine's
  // clocks follow the host's CLOCK_MONOTONIC_RAW, which drifts from the NTP-corrected one.)
  return {static_cast<std::int64_t>(GetTickCount64()), 40};
}

// Windows' free cannot take aligned memory, and its C runtime here has no way to tell an
// aligned block's size: the block from malloc keeps both, just before the aligned address.
namespace {
struct AlignedHeader {
  void* block;
  std::size_t size;
};
AlignedHeader& HeaderOf(void* p) { return static_cast<AlignedHeader*>(p)[-1]; }
}  // namespace

void* AlignedAllocate(std::size_t size, std::size_t alignment) noexcept {
  void* block = malloc(size + alignment + sizeof(AlignedHeader));
  if (!block) return nullptr;
  const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(block) + sizeof(AlignedHeader);
  void* p = reinterpret_cast<void*>((first + alignment - 1) & ~(alignment - 1));
  HeaderOf(p) = {block, size};
  return p;
}

void AlignedFree(void* p) noexcept {
  if (p) free(HeaderOf(p).block);
}

std::size_t BlockSize(void* p) noexcept { return _msize(p); }
std::size_t AlignedBlockSize(void* p, std::size_t) noexcept { return HeaderOf(p).size; }

// SDL's offscreen driver has no GL on Windows: the tests use a real window.
void PreferWindowlessVideo() {}

// A new window gains the focus a moment after it opens, and SDL then reports the pointer
// where the real cursor is: that report must come in before a test posts its own pointer.
bool SettleNewWindow() {
  if (Platform::VideoDriverName() != "windows") return true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    Platform::NewInputFrame();
    Platform::MouseX();  // takes in the window system's events
    if (Platform::WindowHasFocus()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

namespace {
// The first shown top-level window of this thread: the tests open one at a time.
HWND TestWindow() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM result) -> BOOL {
        if (!IsWindowVisible(window)) return TRUE;
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}
}  // namespace

WindowRoom TestWindowRoom() {
  WindowRoom room;
  RECT area;
  if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
    room.usable = {area.right - area.left, area.bottom - area.top};
  RECT client, outer;
  if (HWND window = TestWindow();
      window && GetClientRect(window, &client) && GetWindowRect(window, &outer)) {
    room.client = {client.right, client.bottom};
    room.frame = {outer.right - outer.left - client.right,
                  outer.bottom - outer.top - client.bottom};
  }
  return room;
}

}  // namespace TestSystem
