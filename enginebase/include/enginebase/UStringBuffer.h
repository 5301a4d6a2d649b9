#pragma once
// Scratch texts: functions hand out text from a small ring instead of making the caller free it.
// Each thread has a ring of its own, so a streaming or worker thread never overwrites the texts of
// another. A text stays valid until later requests on the same thread wrap over it: copy it at
// once.
#include <cstddef>

#include "win32/Types.h"

class UStringBuffer {
 public:
  static constexpr std::size_t kSize = 1024;

  UStringBuffer() = delete;

  // Hands out min(size, kSize) bytes, not cleared. A request that does not end strictly before the
  // end of the ring starts over at its beginning.
  static char* Reserve(std::size_t size);

  // Copies of a text; a text longer than the ring keeps its first kSize - 1 bytes.
  static char* Text(const char* text);
  // At most n bytes of text, always NUL-terminated.
  static char* Text(const char* text, unsigned int n);
  static char* Text(int value);

  // UTF-8 to UTF-16 and back. A text too long for the ring is cut at a character boundary.
  static WCHAR* ToWide(const char* text);
  static char* ToMultiByte(const WCHAR* text);

  // The same into the caller's buffer, which must hold strlen(text) + 1 units, or WideLength(text)
  // + 2 bytes; a multibyte text that does not fit that room is cut at a character boundary.
  static void ToWide(const char* text, WCHAR* out);
  static void ToMultiByte(const WCHAR* text, char* out);
};
