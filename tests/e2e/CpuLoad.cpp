/*
 * Spins one thread per reported core until the destructor sets their shared flag.
 */
#include "CpuLoad.h"

#include <algorithm>

namespace e2e {

CpuLoad::CpuLoad() {
  // hardware_concurrency() may return 0 when the count is unknown.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  for (unsigned i = 0; i < cores; ++i)
    loops_.emplace_back([this] {
      volatile unsigned spin = 0;
      while (!stop_.load(std::memory_order_relaxed)) spin = spin + 1;
    });
}

CpuLoad::~CpuLoad() {
  // Must precede the joins, which would otherwise never return.
  stop_ = true;
  for (std::thread& loop : loops_) loop.join();
}

}  // namespace e2e
