#include <windows.h>

#include "Platform/Clock.h"

namespace Platform {

namespace {

std::uint64_t CountsPerSecond() {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);  // fixed at boot, never 0 since Windows XP
  return static_cast<std::uint64_t>(frequency.QuadPart);
}

}  // namespace

std::uint64_t BootMilliseconds() {
  // The performance counter starts at boot and, like the interrupt time it follows, goes on
  // while the system sleeps or hibernates, as CLOCK_BOOTTIME does on Linux (the "unbiased"
  // counts are the ones that leave those spans out). Its steps are well under a millisecond;
  // GetTickCount64's are 10 to 16 ms, which would make most frames look instant. Under Wine
  // it follows the host's CLOCK_MONOTONIC_RAW, which stops while the host is suspended.
  static const std::uint64_t perSecond = CountsPerSecond();
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  const auto counts = static_cast<std::uint64_t>(now.QuadPart);
  // Whole seconds and the rest apart: counts * 1000 would overflow after some months.
  return counts / perSecond * 1000u + counts % perSecond * 1000u / perSecond;
}

}  // namespace Platform
