#pragma once
// Milliseconds since start-up and sleeping. The tick source can be replaced, so that tests drive
// every tick reader (progress timing, window timers) from one fake clock.
#include "win32/Types.h"

constexpr DWORD INFINITE = 0xFFFFFFFF;

// Monotonic milliseconds, 32 bits wide: it wraps after about 49.7 days, so differences are taken
// modulo 2^32.
DWORD GetTickCount();
// The multimedia timer's millisecond count: the same clock as GetTickCount.
DWORD timeGetTime();
void Sleep(DWORD milliseconds);

using TickCountHook = DWORD (*)();
// Installs another tick source; null restores the monotonic clock.
void SetTickCountHook(TickCountHook hook);

// A fake clock for the guard's lifetime: GetTickCount reads it until the guard goes away.
// Only one may live at a time.
class StFakeTickCount {
 public:
  explicit StFakeTickCount(DWORD start = 0);
  StFakeTickCount(const StFakeTickCount&) = delete;
  StFakeTickCount& operator=(const StFakeTickCount&) = delete;
  ~StFakeTickCount();

  void Advance(DWORD milliseconds);
  void Set(DWORD tick);
};
