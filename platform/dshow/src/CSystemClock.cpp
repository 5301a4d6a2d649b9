#include "CSystemClock.h"

#include <algorithm>
#include <chrono>

#include "win32/Sync.h"

namespace {

using Ticks = std::chrono::duration<REFERENCE_TIME, std::ratio<1, kUnitsPerSecond>>;

// A far advise waits until the latest time the steady clock can name.
std::chrono::steady_clock::time_point TimePoint(REFERENCE_TIME time) {
  using Duration = std::chrono::steady_clock::duration;
  const REFERENCE_TIME latest = std::chrono::duration_cast<Ticks>(Duration::max()).count();
  return std::chrono::steady_clock::time_point(std::chrono::duration_cast<Duration>(Ticks(std::min(time, latest))));
}

}  // namespace

CSystemClock::~CSystemClock() {
  {
    const std::lock_guard<std::mutex> locked(mLock);
    mEnding = true;
  }
  mChanged.notify_all();
  if (mThread.joinable()) mThread.join();
}

HRESULT CSystemClock::QueryInterface(REFIID iid, void** object) {
  return Answer(iid == IID_IUnknown || iid == IID_IReferenceClock ? this : nullptr, object);
}

REFERENCE_TIME CSystemClock::Now() {
  return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

HRESULT CSystemClock::GetTime(REFERENCE_TIME* time) {
  if (!time) return E_POINTER;
  *time = Now();
  return S_OK;
}

HRESULT CSystemClock::AdviseTime(REFERENCE_TIME baseTime, REFERENCE_TIME streamTime, HEVENT event,
                                 DWORD_PTR* cookie) {
  if (!cookie) return E_POINTER;
  REFERENCE_TIME due = 0;
  if (!event || __builtin_add_overflow(baseTime, streamTime, &due)) return E_INVALIDARG;
  {
    const std::lock_guard<std::mutex> locked(mLock);
    *cookie = ++mLastCookie;
    mAdvises.push_back({due, event, *cookie});
    if (!mThread.joinable()) mThread = std::thread(&CSystemClock::Serve, this);
  }
  mChanged.notify_all();
  return S_OK;
}

HRESULT CSystemClock::Unadvise(DWORD_PTR cookie) {
  const std::lock_guard<std::mutex> locked(mLock);
  const auto erased = std::erase_if(mAdvises, [cookie](const SAdvise& advise) { return advise.cookie == cookie; });
  return erased ? S_OK : S_FALSE;
}

void CSystemClock::Serve() {
  std::unique_lock<std::mutex> locked(mLock);
  while (!mEnding) {
    SetDueEvents(Now());
    if (mAdvises.empty()) {
      mChanged.wait(locked);
      continue;
    }
    const auto next = std::min_element(mAdvises.begin(), mAdvises.end(),
                                       [](const SAdvise& a, const SAdvise& b) { return a.due < b.due; });
    mChanged.wait_until(locked, TimePoint(next->due));
  }
}

void CSystemClock::SetDueEvents(REFERENCE_TIME now) {
  std::erase_if(mAdvises, [now](const SAdvise& advise) {
    if (advise.due > now) return false;
    SetEvent(reinterpret_cast<HANDLE>(advise.event));
    return true;
  });
}
