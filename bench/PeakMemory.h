// The most memory the benchmark process has held resident, one file per platform.
#pragma once

namespace Bench {

// Peak resident memory of this process so far, in KiB.
long PeakResidentKiB();

}  // namespace Bench
