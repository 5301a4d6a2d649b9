/*
 * Sets events once a clock, read through a callback, reaches their due times. Advise queues an
 * entry and starts the worker thread on first use; the worker sets and drops what is due, then
 * sleeps until the nearest remaining time or a notification. One mutex guards the list, the
 * cookies and the clock callback.
 */
#include "dshow/CClockAdvises.h"

#include <algorithm>
#include <limits>

#include "win32/Sync.h"

namespace {

using Ticks = std::chrono::duration<REFERENCE_TIME, std::ratio<1, kUnitsPerSecond>>;

}  // namespace

CClockAdvises::CClockAdvises(std::function<REFERENCE_TIME()> now, std::chrono::milliseconds longestWait)
    : mNow(std::move(now)), mLongestWait(longestWait) {}

CClockAdvises::~CClockAdvises() { Stop(); }

void CClockAdvises::Stop() {
  {
    const std::lock_guard<std::mutex> locked(mLock);
    // Set under the lock, so that Serve cannot miss it between testing the flag and waiting.
    mEnding = true;
  }
  mChanged.notify_all();
  if (mThread.joinable()) mThread.join();
}

REFERENCE_TIME CClockAdvises::Now() {
  const std::lock_guard<std::mutex> locked(mLock);
  // The callback runs with the lock held, so it must not call back into this object.
  return mNow();
}

HRESULT CClockAdvises::Advise(REFERENCE_TIME baseTime, REFERENCE_TIME streamTime, HEVENT event, DWORD_PTR* cookie) {
  if (!cookie) return E_POINTER;
  REFERENCE_TIME due = 0;
  if (!event || __builtin_add_overflow(baseTime, streamTime, &due)) return E_INVALIDARG;
  {
    const std::lock_guard<std::mutex> locked(mLock);
    *cookie = ++mLastCookie;
    mAdvises.push_back({due, event, *cookie});
    if (!mThread.joinable()) mThread = std::thread(&CClockAdvises::Serve, this);
  }
  mChanged.notify_all();
  return S_OK;
}

HRESULT CClockAdvises::Unadvise(DWORD_PTR cookie) {
  const std::lock_guard<std::mutex> locked(mLock);
  const auto erased = std::erase_if(mAdvises, [cookie](const SAdvise& advise) { return advise.cookie == cookie; });
  // S_FALSE also answers for an advise whose event was already set, since SetDueEvents removes it.
  return erased ? S_OK : S_FALSE;
}

void CClockAdvises::Trigger() { mChanged.notify_all(); }

void CClockAdvises::Serve() {
  std::unique_lock<std::mutex> locked(mLock);
  while (!mEnding) {
    const std::chrono::milliseconds wait = SetDueEvents();
    if (mAdvises.empty())
      mChanged.wait(locked);
    else
      mChanged.wait_for(locked, wait);
  }
}

std::chrono::milliseconds CClockAdvises::SetDueEvents() {
  const REFERENCE_TIME now = mNow();
  REFERENCE_TIME next = std::numeric_limits<REFERENCE_TIME>::max();
  std::erase_if(mAdvises, [&](const SAdvise& advise) {
    if (advise.due > now) {
      next = std::min(next, advise.due);
      return false;
    }
    SetEvent(reinterpret_cast<HANDLE>(advise.event));
    return true;
  });
  // A far advise is waited for in steps of the longest wait: it never overflows a wait.
  const REFERENCE_TIME longest = std::chrono::duration_cast<Ticks>(mLongestWait).count();
  const REFERENCE_TIME until = next - now < longest ? next - now : longest;
  // Rounded up so that the wait does not end short of the due time: 15000 units are 1.5 ms and
  // wait 2 ms.
  return std::max(std::chrono::ceil<std::chrono::milliseconds>(Ticks(until)), std::chrono::milliseconds(1));
}
