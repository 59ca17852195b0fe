#include "Platform/Clock.h"

#include <time.h>

namespace Platform {

std::uint64_t BootMilliseconds() {
  // CLOCK_BOOTTIME counts from boot and goes on while the system is suspended, so it is the
  // time since the system started; CLOCK_MONOTONIC would leave the suspended spans out.
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000u +
         static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

}  // namespace Platform
