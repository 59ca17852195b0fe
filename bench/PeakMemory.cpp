#include <sys/resource.h>

#include "PeakMemory.h"

namespace Bench {

long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;  // KiB on Linux
}

}  // namespace Bench
