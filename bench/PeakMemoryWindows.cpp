#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include "PeakMemory.h"

namespace Bench {

long PeakResidentKiB() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return static_cast<long>(counters.PeakWorkingSetSize / 1024);  // the working set is resident
}

}  // namespace Bench
