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

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* Allocate(std::size_t size) noexcept {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  return std::malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  const std::size_t align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
  return TestSystem::AlignedAllocate(size ? size : 1, align);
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

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { TestSystem::AlignedFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { TestSystem::AlignedFree(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  TestSystem::AlignedFree(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  TestSystem::AlignedFree(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  TestSystem::AlignedFree(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  TestSystem::AlignedFree(p);
}

namespace AllocationCounter {

void Start() {
  allocations = 0;
  counting = true;
}

long Stop() {
  counting = false;
  return allocations.load();
}

}  // namespace AllocationCounter
