/*
 * Replaces the global operator new and delete so that allocations pass a countdown before memory
 * is taken. Arming sets the countdown; the allocation that brings it to zero records the failure
 * and throws. Both values belong to the thread, not the object, so a guard must be armed, asked
 * and destroyed on one thread, and a second guard there overwrites the first one's count.
 */
#include "tests/support/failing_allocation.h"

#include <cstddef>
#include <cstdlib>
#ifdef _WIN32
#include <malloc.h>
#endif
#include <new>

namespace {

// Allocations left before the failing one on this thread; 0: not armed.
thread_local long allocationsToFailure = 0;
thread_local bool failed = false;

// Over-aligned blocks: the C library's own call, freed by its own counterpart.
void* AlignedAllocate(std::size_t size, std::size_t alignment) {
#ifdef _WIN32
  return _aligned_malloc(size, alignment);
#else
  // C11 wants a size that is a multiple of the alignment: 40 bytes at alignment 32 become 64.
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
#endif
}

void AlignedFree(void* memory) {
#ifdef _WIN32
  _aligned_free(memory);
#else
  std::free(memory);
#endif
}

void* Allocate(std::size_t size, std::size_t alignment) {
  // Armed with 2, the first allocation leaves 1 and goes on, the second reaches 0 and throws; at 0
  // the count stays put, so later ones succeed.
  if (allocationsToFailure > 0 && --allocationsToFailure == 0) {
    failed = true;
    throw std::bad_alloc();
  }
  // malloc(0) may return null, which would pass for exhausted memory below.
  if (size == 0) size = 1;
  void* memory = alignment <= alignof(std::max_align_t) ? std::malloc(size) : AlignedAllocate(size, alignment);
  if (!memory) throw std::bad_alloc();
  return memory;
}

}  // namespace

FailingAllocation::FailingAllocation(long nth) {
  failed = false;
  allocationsToFailure = nth;
}

FailingAllocation::~FailingAllocation() { allocationsToFailure = 0; }

bool FailingAllocation::Failed() const { return failed; }

// The nothrow forms of the standard library call these, so they fail alike (returning null).
void* operator new(std::size_t size) { return Allocate(size, 0); }
void* operator new[](std::size_t size) { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment) { return Allocate(size, std::size_t(alignment)); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return Allocate(size, std::size_t(alignment)); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t alignment) noexcept {
  // Must split at the same alignment as Allocate: on Windows a block from _aligned_malloc cannot
  // go to free.
  alignment <= std::align_val_t(alignof(std::max_align_t)) ? std::free(memory) : AlignedFree(memory);
}
void operator delete[](void* memory, std::align_val_t alignment) noexcept { operator delete(memory, alignment); }
void operator delete(void* memory, std::size_t, std::align_val_t alignment) noexcept { operator delete(memory, alignment); }
void operator delete[](void* memory, std::size_t, std::align_val_t alignment) noexcept { operator delete(memory, alignment); }
