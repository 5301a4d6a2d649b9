#pragma once
// A movable memory block (GlobalAlloc) holding the bytes, for the tests of streams over memory.
#include <cstring>
#include <string>

#include "win32/Clipboard.h"

inline HGLOBAL MemoryBlock(const std::string& bytes) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (memory) std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
  GlobalUnlock(memory);
  return memory;
}
