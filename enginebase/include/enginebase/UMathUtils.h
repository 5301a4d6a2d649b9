#pragma once
#include "win32/Types.h"

class UMathUtils {
 public:
  UMathUtils() = delete;

  // x + 0.5 truncated toward zero: -2.5 gives -2.
  static LONG Round(double x);
  static LONGLONG Round64(double x);
};
