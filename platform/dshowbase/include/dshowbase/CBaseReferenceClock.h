#pragma once
// A reference clock over a time of the filter's own (an audio renderer's: the sound played so
// far), for a renderer that is the graph's clock. The time handed out never goes back, even when
// the private time does; advises are served by one thread of the clock's own, started by the
// first advise and joined when the clock goes.
//
// Locks: mLock, the only one, guards the advises, the last time handed out and the thread's end
// flag; GetPrivateTime is called with it held.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "dshow/Clock.h"
#include "dshowbase/CUnknown.h"

class CBaseReferenceClock : public CUnknown, public IReferenceClock {
 public:
  // `outer`: the filter that answers IReferenceClock with this clock, or null.
  CBaseReferenceClock(LPCSTR name, LPUNKNOWN outer, HRESULT* phr);
  // Ends the advise thread; pending advises are dropped unset.
  ~CBaseReferenceClock() override;

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // The private time, or the last time handed out when that is later.
  HRESULT GetTime(REFERENCE_TIME* time) override;
  // Sets the event (a win32 event handle) once the clock reaches base + stream time, at once when
  // that has passed. E_INVALIDARG for a null event or a sum beyond the time range.
  HRESULT AdviseTime(REFERENCE_TIME baseTime, REFERENCE_TIME streamTime, HEVENT event, DWORD_PTR* cookie) override;
  // S_FALSE for a cookie that is not pending.
  HRESULT Unadvise(DWORD_PTR cookie) override;

 protected:
  // Hook, optional (default: the machine's monotonic time): the clock's own time in 100 ns
  // units. Any thread, the clock's lock held: it must not call back into the clock.
  virtual REFERENCE_TIME GetPrivateTime();
  // The private time jumped or runs at another pace: the advises are looked at again now.
  void TriggerThread();

 private:
  void Serve();
  // The time handed out, never earlier than before; the lock is held.
  REFERENCE_TIME Now();
  // Sets the events that are due and answers the wait until the next one; the lock is held.
  std::chrono::milliseconds SetDueEvents();

  struct SAdvise {
    REFERENCE_TIME due;
    HEVENT event;
    DWORD_PTR cookie;
  };

  std::mutex mLock;
  std::condition_variable mChanged;
  std::vector<SAdvise> mAdvises;  // mLock
  REFERENCE_TIME mLastTime = 0;   // mLock
  DWORD_PTR mLastCookie = 0;      // mLock
  bool mEnding = false;           // mLock
  std::thread mThread;
};
