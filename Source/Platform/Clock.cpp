#include "Platform/Clock.h"

#include <time.h>

namespace Platform {

namespace {

#ifdef __EMSCRIPTEN__
// A page cannot see the system's boot time (there is no CLOCK_BOOTTIME: asking for it fails
// and leaves 0). The clock counts from the page's load instead: Emscripten's monotonic clock
// is the page's performance.now(), whose origin is the start of the page's navigation.
constexpr clockid_t kClock = CLOCK_MONOTONIC;
#else
// CLOCK_BOOTTIME counts from boot and goes on while the system is suspended, so it is the
// time since the system started; CLOCK_MONOTONIC would leave the suspended spans out.
constexpr clockid_t kClock = CLOCK_BOOTTIME;
#endif

}  // namespace

std::uint64_t BootMilliseconds() {
  timespec now{};
  clock_gettime(kClock, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000u +
         static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

}  // namespace Platform
