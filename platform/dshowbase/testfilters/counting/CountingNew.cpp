/*
 * Replaces the global allocation operators so that a program can read how many allocations were
 * made. The operators for new lead to Take, which raises one shared counter and gets the memory;
 * the throwing forms go through TakeOrThrow, the others return null on failure. Callers compare
 * AllocationCount before and after a stretch of code, since the counter is never reset.
 */
#include "lxtestfilters/CountingNew.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// Every form of the global operator new counts and takes its memory from malloc (aligned_alloc
// for the aligned forms), so every form of delete gives it back with free.

namespace {

// Atomic because threads may allocate at the same time.
std::atomic<std::uint64_t> sAllocations{0};

void* Take(std::size_t size, std::size_t alignment) {
  // Counted before the memory is requested, so a failed attempt counts too.
  ++sAllocations;
  // malloc may return null for size 0, which would look like a failure, so one byte is requested
  // instead.
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size ? size : 1);
  // The size is rounded up to a multiple of the alignment: 100 bytes aligned to 64 become 163 / 64
  // * 64 = 128.
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* TakeOrThrow(std::size_t size, std::size_t alignment) {
  if (void* memory = Take(size, alignment)) return memory;
  throw std::bad_alloc();
}

std::size_t Of(std::align_val_t alignment) { return static_cast<std::size_t>(alignment); }

}  // namespace

std::uint64_t AllocationCount() { return sAllocations.load(); }

// Alignment 1 stands for no special demand and selects the malloc branch.
void* operator new(std::size_t size) { return TakeOrThrow(size, 1); }
void* operator new[](std::size_t size) { return TakeOrThrow(size, 1); }
void* operator new(std::size_t size, std::align_val_t alignment) { return TakeOrThrow(size, Of(alignment)); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return TakeOrThrow(size, Of(alignment)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Take(size, 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Take(size, 1); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Take(size, Of(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Take(size, Of(alignment));
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
// The language calls the nothrow forms of delete when a constructor throws inside a nothrow new
// expression.
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
