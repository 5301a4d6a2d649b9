#include "dshowbase/CBaseReferenceClock.h"

#include <algorithm>
#include <chrono>

#include "win32/Sync.h"

namespace {

using Ticks = std::chrono::duration<REFERENCE_TIME, std::ratio<1, kUnitsPerSecond>>;

// The private time need not run with the machine's: a wait is cut short so a slow clock is
// looked at again soon.
constexpr std::chrono::milliseconds kLongestWait{100};

}  // namespace

CBaseReferenceClock::CBaseReferenceClock(LPCSTR name, LPUNKNOWN outer, HRESULT*) : CUnknown(name, outer) {}

CBaseReferenceClock::~CBaseReferenceClock() {
  {
    const std::lock_guard<std::mutex> locked(mLock);
    mEnding = true;
  }
  mChanged.notify_all();
  if (mThread.joinable()) mThread.join();
}

HRESULT CBaseReferenceClock::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IReferenceClock) return GetInterface(static_cast<IReferenceClock*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

REFERENCE_TIME CBaseReferenceClock::GetPrivateTime() {
  return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

REFERENCE_TIME CBaseReferenceClock::Now() {
  mLastTime = std::max(mLastTime, GetPrivateTime());
  return mLastTime;
}

HRESULT CBaseReferenceClock::GetTime(REFERENCE_TIME* time) {
  if (!time) return E_POINTER;
  const std::lock_guard<std::mutex> locked(mLock);
  *time = Now();
  return S_OK;
}

HRESULT CBaseReferenceClock::AdviseTime(REFERENCE_TIME baseTime, REFERENCE_TIME streamTime, HEVENT event,
                                        DWORD_PTR* cookie) {
  if (!cookie) return E_POINTER;
  REFERENCE_TIME due = 0;
  if (!event || __builtin_add_overflow(baseTime, streamTime, &due)) return E_INVALIDARG;
  {
    const std::lock_guard<std::mutex> locked(mLock);
    *cookie = ++mLastCookie;
    mAdvises.push_back({due, event, *cookie});
    if (!mThread.joinable()) mThread = std::thread(&CBaseReferenceClock::Serve, this);
  }
  mChanged.notify_all();
  return S_OK;
}

HRESULT CBaseReferenceClock::Unadvise(DWORD_PTR cookie) {
  const std::lock_guard<std::mutex> locked(mLock);
  const auto erased = std::erase_if(mAdvises, [cookie](const SAdvise& advise) { return advise.cookie == cookie; });
  return erased ? S_OK : S_FALSE;
}

void CBaseReferenceClock::TriggerThread() { mChanged.notify_all(); }

void CBaseReferenceClock::Serve() {
  std::unique_lock<std::mutex> locked(mLock);
  while (!mEnding) {
    const std::chrono::milliseconds wait = SetDueEvents();
    if (mAdvises.empty())
      mChanged.wait(locked);
    else
      mChanged.wait_for(locked, wait);
  }
}

std::chrono::milliseconds CBaseReferenceClock::SetDueEvents() {
  const REFERENCE_TIME now = Now();
  REFERENCE_TIME next = 0;
  bool pending = false;
  std::erase_if(mAdvises, [&](const SAdvise& advise) {
    if (advise.due > now) {
      next = pending ? std::min(next, advise.due) : advise.due;
      pending = true;
      return false;
    }
    SetEvent(reinterpret_cast<HANDLE>(advise.event));
    return true;
  });
  if (!pending) return kLongestWait;
  const auto untilNext = std::chrono::ceil<std::chrono::milliseconds>(Ticks(next - now));
  return std::clamp(untilNext, std::chrono::milliseconds(1), kLongestWait);
}
