#include "win32/Thread.h"

#include <atomic>

DWORD GetCurrentThreadId() {
  static std::atomic<DWORD> sNextId{1};
  thread_local const DWORD id = sNextId.fetch_add(1);
  return id;
}
