#pragma once
// The advises of a reference clock and the one thread that sets their events: what the system
// clock and the base classes' clock (over a time of a filter's own) share. The clock's time comes
// from a function called with the advises' lock held, so a clock's own time state can live under
// that lock too; the thread starts with the first advise and is joined with the advises.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "dshow/Clock.h"

class CClockAdvises {
 public:
  // `now` is the clock's time; `longestWait` bounds each wait of the thread, so a time that does
  // not run with the machine's (a sound device's) is looked at again within it.
  CClockAdvises(std::function<REFERENCE_TIME()> now, std::chrono::milliseconds longestWait);
  CClockAdvises(const CClockAdvises&) = delete;
  CClockAdvises& operator=(const CClockAdvises&) = delete;
  // Ends the thread (Stop).
  ~CClockAdvises();

  // Ends the thread; pending advises are dropped unset and no time is asked any more.
  void Stop();

  // The clock's time, under the lock.
  REFERENCE_TIME Now();
  // The event (a win32 event handle) is set once the time reaches base + stream time, at once when
  // that has passed. E_INVALIDARG for a null event or a sum beyond the time range.
  HRESULT Advise(REFERENCE_TIME baseTime, REFERENCE_TIME streamTime, HEVENT event, DWORD_PTR* cookie);
  // S_FALSE for a cookie that is not pending (already set, or never given).
  HRESULT Unadvise(DWORD_PTR cookie);
  // The time jumped: the advises are looked at again now.
  void Trigger();

 private:
  struct SAdvise {
    REFERENCE_TIME due;
    HEVENT event;
    DWORD_PTR cookie;
  };

  void Serve();
  // Sets the events that are due and answers how long to wait for the next; the lock is held.
  std::chrono::milliseconds SetDueEvents();

  const std::function<REFERENCE_TIME()> mNow;
  const std::chrono::milliseconds mLongestWait;
  std::mutex mLock;
  std::condition_variable mChanged;
  std::vector<SAdvise> mAdvises;  // mLock
  DWORD_PTR mLastCookie = 0;      // mLock
  bool mEnding = false;           // mLock
  std::thread mThread;
};
