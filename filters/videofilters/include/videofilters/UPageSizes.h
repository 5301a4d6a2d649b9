#pragma once
// The bounds of the sizes and positions typed into the size pages: what no frame exceeds.
#include "win32/Types.h"

class UPageSizes {
 public:
  static constexpr int kMaxSize = 8192;
  // A width or height: 1 to 8192.
  static bool IsSize(int value) { return value >= 1 && value <= kMaxSize; }
  // A position in a frame: 0 to 8192.
  static bool IsPosition(int value) { return value >= 0 && value <= kMaxSize; }
};
