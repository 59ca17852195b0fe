// AllocationCounter: counts heap allocations made through operator new while switched on.
//
// Its .cpp replaces the whole family of global operator new and delete (plain, array,
// nothrow, aligned and sized forms) of any test program that uses it: every form goes to
// the malloc family, so an allocation made by one form and freed by another stays
// consistent, also for the libraries loaded into the program and under AddressSanitizer.
// Counting is off unless a test starts it. Kept in its own file so that no test code
// inlines the replaced operators.
#pragma once

namespace AllocationCounter {

// Sets the count to 0 and starts counting.
void Start();
// Stops counting and returns the allocations made since Start.
long Stop();

}  // namespace AllocationCounter
