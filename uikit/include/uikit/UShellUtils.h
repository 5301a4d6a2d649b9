#pragma once
// The desktop's "open" of a file, folder or web address.
class UShellUtils {
 public:
  // Starts the opener and returns without waiting; a target that cannot be opened does nothing.
  static void Open(const char* target);
};
