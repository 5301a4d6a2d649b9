#pragma once
// The system reference clock: the machine's monotonic clock in 100 ns units. Advises are served
// by one thread of the clock's own (CClockAdvises), started by the first advise and ended with
// the clock.
#include "com/TComObject.h"
#include "dshow/CClockAdvises.h"
#include "dshow/Clock.h"

class CSystemClock final : public TComObject<IReferenceClock> {
 public:
  CSystemClock();

  HRESULT QueryInterface(REFIID iid, void** object) override;
  HRESULT GetTime(REFERENCE_TIME* time) override;
  // The event (a win32 event handle) is set once the clock reaches base + stream time, at once
  // when that has passed. E_INVALIDARG for a null event or a sum beyond the time range.
  HRESULT AdviseTime(REFERENCE_TIME baseTime, REFERENCE_TIME streamTime, HEVENT event, DWORD_PTR* cookie) override;
  // S_FALSE for a cookie that is not pending (already set, or never given).
  HRESULT Unadvise(DWORD_PTR cookie) override;

  static REFERENCE_TIME Now();

 private:
  CClockAdvises mAdvises;
};
