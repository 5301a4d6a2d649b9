/*
 * A reference clock whose reported time never goes back, with the advise requests that wait on it.
 * GetPrivateTime supplies the raw reading, Now holds it to its highest value so far, and mAdvises
 * uses Now as its time source; GetTime, AdviseTime and Unadvise all go through mAdvises.
 */
#include "dshowbase/CBaseReferenceClock.h"

#include <algorithm>

namespace {

using Ticks = std::chrono::duration<REFERENCE_TIME, std::ratio<1, kUnitsPerSecond>>;

// The private time need not run with the machine's: a wait is cut short so a slow clock is
// looked at again soon.
constexpr std::chrono::milliseconds kLongestWait{100};

}  // namespace

CBaseReferenceClock::CBaseReferenceClock(LPCSTR name, LPUNKNOWN outer, HRESULT*)
    : CUnknown(name, outer), mAdvises([this] { return Now(); }, kLongestWait) {}

HRESULT CBaseReferenceClock::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IReferenceClock) return GetInterface(static_cast<IReferenceClock*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

REFERENCE_TIME CBaseReferenceClock::GetPrivateTime() {
  return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

REFERENCE_TIME CBaseReferenceClock::Now() {
  // Raw readings of 1000, 990 and 1005 are reported as 1000, 1000 and 1005: the clock stands still
  // until the raw time has caught up.
  mLastTime = std::max(mLastTime, GetPrivateTime());
  return mLastTime;
}

HRESULT CBaseReferenceClock::GetTime(REFERENCE_TIME* time) {
  if (!time) return E_POINTER;
  *time = mAdvises.Now();
  return S_OK;
}

HRESULT CBaseReferenceClock::AdviseTime(REFERENCE_TIME baseTime, REFERENCE_TIME streamTime, HEVENT event,
                                        DWORD_PTR* cookie) {
  return mAdvises.Advise(baseTime, streamTime, event, cookie);
}

HRESULT CBaseReferenceClock::Unadvise(DWORD_PTR cookie) { return mAdvises.Unadvise(cookie); }
