/*
 * Gives the millisecond clock and sleep, with a replaceable clock: while a hook is set, both tick
 * functions return its answer, but Sleep still takes real time.
 */
#include "win32/Time.h"

#include <atomic>
#include <cassert>
#include <chrono>
#include <thread>

namespace {

std::atomic<TickCountHook> sHook{nullptr};
std::atomic<DWORD> sFakeTick{0};
std::atomic<bool> sFakeActive{false};

DWORD ReadFakeTick() { return sFakeTick.load(std::memory_order_acquire); }

}  // namespace

DWORD GetTickCount() {
  if (TickCountHook hook = sHook.load(std::memory_order_acquire)) return hook();
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  // The cast wraps after about 49.7 days. Unsigned differences survive it: 0x10 - 0xFFFFFFF0 is
  // 32.
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

DWORD timeGetTime() { return GetTickCount(); }

void Sleep(DWORD milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SetTickCountHook(TickCountHook hook) { sHook.store(hook, std::memory_order_release); }

StFakeTickCount::StFakeTickCount(DWORD start) {
  [[maybe_unused]] const bool wasActive = sFakeActive.exchange(true);
  assert(!wasActive && "one fake clock at a time");
  // The start is stored before the hook is set, so no reader sees an earlier clock's tick.
  sFakeTick.store(start, std::memory_order_release);
  SetTickCountHook(&ReadFakeTick);
}

StFakeTickCount::~StFakeTickCount() {
  SetTickCountHook(nullptr);
  sFakeActive.store(false);
}

void StFakeTickCount::Advance(DWORD milliseconds) {
  sFakeTick.fetch_add(milliseconds, std::memory_order_acq_rel);
}

void StFakeTickCount::Set(DWORD tick) { sFakeTick.store(tick, std::memory_order_release); }
