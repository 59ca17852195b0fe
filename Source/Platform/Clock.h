// The system's own clock, one file per platform: milliseconds since the system started (in
// the browser, since the page's load).
//
// Counts across a suspend as the platform's boot clock does (each file says how), with steps
// of well under a millisecond, so that a frame's same-millisecond test rarely fires. Only
// Millisecs (System.h) reads it; tests replace that, not this.
#pragma once

#include <cstdint>

namespace Platform {

// Milliseconds since boot, whole, not wrapped.
std::uint64_t BootMilliseconds();

}  // namespace Platform
