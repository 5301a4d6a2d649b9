#pragma once
// Reference clocks: the time base a running graph is synchronised to.
#include "dshow/Types.h"

// The event handle of an advise (a win32 HANDLE, passed pointer-wide).
using HEVENT = DWORD_PTR;

struct IReferenceClock : IUnknown {
  virtual HRESULT GetTime(REFERENCE_TIME* time) = 0;
  // Sets the event once the clock reaches base + stream time.
  virtual HRESULT AdviseTime(REFERENCE_TIME baseTime, REFERENCE_TIME streamTime, HEVENT event,
                             DWORD_PTR* cookie) = 0;
  virtual HRESULT Unadvise(DWORD_PTR cookie) = 0;
};
inline constexpr IID IID_IReferenceClock = MakeGuid("{56A86897-0AD4-11CE-B03A-0020AF0BA770}");
