/*
 * Replaces the global operator new and delete so that each block is added to running totals when
 * handed out and taken off again when it comes back. The operators are thin wrappers over two
 * pairs, Allocate with Free and AllocateAligned with FreeAligned, which must not be mixed because
 * each pair has its own allocator and its own way of asking a block's size. The live totals run
 * from program start; the count of allocations moves only between Start and Stop.
 */
#include "AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#include "TestSystem.h"

// All forms are replaced, not only the plain ones: a library (the GL driver's compiler, say)
// may allocate with a form left to the runtime and free with a replaced one. With only some
// replaced, AddressSanitizer sees memory from its own operator new released by free and
// reports an alloc-dealloc mismatch; with all of them on malloc and free (the aligned forms on
// the platform's aligned pair), none can occur.

namespace {

// These are initialised with constants, so they are ready before any constructor of a global
// object in another file allocates.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
std::atomic<long long> liveBlocks{0};
std::atomic<long long> liveBytes{0};

std::size_t AlignmentOf(std::align_val_t alignment) {
  // With 8-byte pointers an alignment of 4 becomes 8. Allocating and freeing both go through here,
  // so a block's size is asked with the same alignment both times.
  return std::max(static_cast<std::size_t>(alignment), sizeof(void*));
}

void* Track(void* p, std::size_t bytes) noexcept {
  // Null means the allocation failed, and a failed one must not count as a live block.
  if (p) {
    liveBlocks.fetch_add(1, std::memory_order_relaxed);
    liveBytes.fetch_add(static_cast<long long>(bytes), std::memory_order_relaxed);
  }
  return p;
}

void Untrack(std::size_t bytes) noexcept {
  liveBlocks.fetch_sub(1, std::memory_order_relaxed);
  liveBytes.fetch_sub(static_cast<long long>(bytes), std::memory_order_relaxed);
}

void* Allocate(std::size_t size) noexcept {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  // malloc(0) may return null, which OrThrow would take for a failure; operator new must return a
  // real pointer for size 0.
  void* p = std::malloc(size ? size : 1);
  // The allocator's own block size is recorded, not the size asked for, because a plain delete is
  // given no size and must subtract the same figure.
  return Track(p, p ? TestSystem::BlockSize(p) : 0);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  const std::size_t align = AlignmentOf(alignment);
  void* p = TestSystem::AlignedAllocate(size ? size : 1, align);
  return Track(p, p ? TestSystem::AlignedBlockSize(p, align) : 0);
}

void Free(void* p) noexcept {
  if (!p) return;
  // The size has to be read while the block is still allocated, so this comes before the release.
  Untrack(TestSystem::BlockSize(p));
  std::free(p);
}

void FreeAligned(void* p, std::align_val_t alignment) noexcept {
  if (!p) return;
  Untrack(TestSystem::AlignedBlockSize(p, AlignmentOf(alignment)));
  TestSystem::AlignedFree(p);
}

void* OrThrow(void* p) {
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new[](std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) {
  return OrThrow(AllocateAligned(size, a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return OrThrow(AllocateAligned(size, a));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, a);
}

void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
// The size passed by sized delete is ignored: Free asks the allocator, as Track's figure did.
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete(void* p, std::align_val_t a) noexcept { FreeAligned(p, a); }
void operator delete[](void* p, std::align_val_t a) noexcept { FreeAligned(p, a); }
void operator delete(void* p, std::size_t, std::align_val_t a) noexcept { FreeAligned(p, a); }
void operator delete[](void* p, std::size_t, std::align_val_t a) noexcept { FreeAligned(p, a); }
void operator delete(void* p, std::align_val_t a, const std::nothrow_t&) noexcept {
  FreeAligned(p, a);
}
void operator delete[](void* p, std::align_val_t a, const std::nothrow_t&) noexcept {
  FreeAligned(p, a);
}

namespace AllocationCounter {

void Start() {
  // Zeroing comes before switching on; the other way round, allocations made in between would be
  // wiped from the count.
  allocations = 0;
  counting = true;
}

long Stop() {
  counting = false;
  return allocations.load();
}

Live LiveNow() { return {liveBlocks.load(), liveBytes.load()}; }

}  // namespace AllocationCounter
