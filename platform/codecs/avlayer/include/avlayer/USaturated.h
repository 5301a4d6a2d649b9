#pragma once
// Figures of media types computed in 64 bits for their 32-bit fields: past the field's range the
// largest value, which says "too large" (no allocator grants it) instead of wrapping round to a
// small one.
#include <cstdint>

#include "dshow/Types.h"

class USaturated {
 public:
  static DWORD Dword(int64_t value) {
    if (value <= 0) return 0;
    return value >= int64_t{0xFFFFFFFF} ? 0xFFFFFFFFu : static_cast<DWORD>(value);
  }
};
