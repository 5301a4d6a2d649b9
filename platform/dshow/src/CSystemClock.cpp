/*
 * Answers the reference clock interface from the steady clock. The advise list is given the same
 * Now that GetTime reads, so a waiting event and a caller asking for the time measure by one
 * clock.
 */
#include "CSystemClock.h"

#include <chrono>

namespace {

using Ticks = std::chrono::duration<REFERENCE_TIME, std::ratio<1, kUnitsPerSecond>>;

// The machine's clock is the one waits are measured in: long waits lose nothing.
constexpr std::chrono::hours kLongestWait{1};

}  // namespace

CSystemClock::CSystemClock() : mAdvises(&CSystemClock::Now, kLongestWait) {}

HRESULT CSystemClock::QueryInterface(REFIID iid, void** object) {
  return Answer(iid == IID_IUnknown || iid == IID_IReferenceClock ? this : nullptr, object);
}

REFERENCE_TIME CSystemClock::Now() {
  // The cast truncates to whole ticks: 250 ns since the clock's epoch reads as 2.
  return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

HRESULT CSystemClock::GetTime(REFERENCE_TIME* time) {
  if (!time) return E_POINTER;
  *time = Now();
  return S_OK;
}

HRESULT CSystemClock::AdviseTime(REFERENCE_TIME baseTime, REFERENCE_TIME streamTime, HEVENT event,
                                 DWORD_PTR* cookie) {
  return mAdvises.Advise(baseTime, streamTime, event, cookie);
}

HRESULT CSystemClock::Unadvise(DWORD_PTR cookie) { return mAdvises.Unadvise(cookie); }
