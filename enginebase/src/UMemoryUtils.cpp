/*
 * Copies memory blocks of fixed sizes, and of any length through fastmemcpy, which works in
 * 1024-byte blocks and then a tail. Sizes from 8 up are split in halves by a template until 4-byte
 * copies remain. As with std::memcpy, source and target must not overlap.
 */
#include "enginebase/UMemoryUtils.h"

#include <cstddef>
#include <cstring>

namespace {

// A block is copied as its two halves, down to 4-byte elements.
template <std::size_t N>
void* CopyHalves(void* target, const void* source) {
  // The recursion ends here, so N must be 4 times a power of two; 1024 comes down to 256 copies of
  // 4 bytes. Sizes 1 and 2 lie below this end and call std::memcpy directly.
  if constexpr (N == 4) {
    return UMemoryUtils::memcpy4(target, source);
  } else {
    CopyHalves<N / 2>(target, source);
    CopyHalves<N / 2>(static_cast<char*>(target) + N / 2, static_cast<const char*>(source) + N / 2);
    return target;
  }
}

}  // namespace

void* UMemoryUtils::memcpy1(void* target, const void* source) {
  return std::memcpy(target, source, 1);
}
void* UMemoryUtils::memcpy2(void* target, const void* source) {
  return std::memcpy(target, source, 2);
}
void* UMemoryUtils::memcpy4(void* target, const void* source) {
  return std::memcpy(target, source, 4);
}
void* UMemoryUtils::memcpy8(void* target, const void* source) {
  return CopyHalves<8>(target, source);
}
void* UMemoryUtils::memcpy16(void* target, const void* source) {
  return CopyHalves<16>(target, source);
}
void* UMemoryUtils::memcpy32(void* target, const void* source) {
  return CopyHalves<32>(target, source);
}
void* UMemoryUtils::memcpy64(void* target, const void* source) {
  return CopyHalves<64>(target, source);
}
void* UMemoryUtils::memcpy128(void* target, const void* source) {
  return CopyHalves<128>(target, source);
}
void* UMemoryUtils::memcpy256(void* target, const void* source) {
  return CopyHalves<256>(target, source);
}
void* UMemoryUtils::memcpy512(void* target, const void* source) {
  return CopyHalves<512>(target, source);
}
void* UMemoryUtils::memcpy1024(void* target, const void* source) {
  return CopyHalves<1024>(target, source);
}

void* UMemoryUtils::fastmemcpy(void* target, const void* source, int n) {
  auto* to = static_cast<char*>(target);
  const auto* from = static_cast<const char*>(source);
  // With n = 2500 two blocks are copied, both pointers advance by 2048, and the remaining 452
  // bytes go to the final memcpy.
  for (int block = 0; block < n / 1024; ++block, to += 1024, from += 1024) memcpy1024(to, from);
  return std::memcpy(to, from, n % 1024);
}
