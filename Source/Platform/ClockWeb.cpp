#include <time.h>

#include "Platform/Clock.h"

namespace Platform {

std::uint64_t BootMilliseconds() {
  // A page cannot see the system's boot time (there is no CLOCK_BOOTTIME: asking for it
  // fails and leaves 0). The clock counts from the page's load instead: Emscripten's
  // monotonic clock is the page's performance.now(), whose origin is the start of the page's
  // navigation, and which the browser may pause while the machine sleeps.
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000u +
         static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

}  // namespace Platform
