#pragma once
// Modifier keys as the current thread's keyboard state reports them.

class UKeyUtils {
 public:
  UKeyUtils() = delete;

  static bool IsControlDown();
  static bool IsShiftDown();
  static bool IsAltDown();
};
