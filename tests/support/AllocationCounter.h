// AllocationCounter: counts heap allocations made through operator new while switched on.
//
// Its .cpp replaces the global operator new and delete of any test program that uses it
// (they go to malloc and free as before); counting is off unless a test starts it. Kept in
// its own file so that no test code inlines the replaced operators.
#pragma once

namespace AllocationCounter {

// Sets the count to 0 and starts counting.
void Start();
// Stops counting and returns the allocations made since Start.
long Stop();

}  // namespace AllocationCounter
