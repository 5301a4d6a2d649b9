#pragma once
// A reference clock over a time of the filter's own (an audio renderer's: the sound played so
// far), for a renderer that is the graph's clock. The time handed out never goes back, even when
// the private time does; advises are served by one thread of the clock's own (CClockAdvises),
// started by the first advise and joined when the clock goes.
//
// Locks: the advises' lock, the only one, guards the advises and the last time handed out;
// GetPrivateTime is called with it held.
#include <chrono>

#include "dshow/CClockAdvises.h"
#include "dshow/Clock.h"
#include "dshowbase/CUnknown.h"

class CBaseReferenceClock : public CUnknown, public IReferenceClock {
 public:
  // `outer`: the filter that answers IReferenceClock with this clock, or null.
  CBaseReferenceClock(LPCSTR name, LPUNKNOWN outer, HRESULT* phr);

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
  // units. Any thread, the advise thread included, with the advises' lock held: it must not call
  // back into the clock. It is asked until the advise thread ends: a derived clock whose time
  // reads members of its own calls StopAdvising in its destructor.
  virtual REFERENCE_TIME GetPrivateTime();
  // The private time jumped or runs at another pace: the advises are looked at again now.
  void TriggerThread() { mAdvises.Trigger(); }
  // Ends the advise thread; pending advises are dropped unset.
  void StopAdvising() { mAdvises.Stop(); }

 private:
  // The time handed out, never earlier than before; the advises' lock is held.
  REFERENCE_TIME Now();

  REFERENCE_TIME mLastTime = 0;  // the advises' lock
  CClockAdvises mAdvises;
};
