// AllocationCounter: counts heap allocations made through operator new while switched on,
// and keeps, always, what operator new has handed out and not had back.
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

// The blocks from operator new (every form, every thread) not yet deleted, and their usable
// bytes, since the program started. C++ code allocates through these, ours and the standard
// library's; what C libraries take with malloc (the GL driver's buffers, SDL's) is not here.
struct Live {
  long long blocks, bytes;
};
Live LiveNow();

}  // namespace AllocationCounter
