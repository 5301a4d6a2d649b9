#pragma once
// A renderer's seeking: every call passes upstream as CPosPassThru's do, except the current
// position, which is that of the last sample rendered (what the user saw or heard), not that of
// the last sample read upstream, in the upstream's time format. Until a sample is rendered (after
// a start, a flush or a new position set) it is the upstream's.
#include <mutex>

#include "dshowbase/CPosPassThru.h"

class CRendererPosPassThru : public CPosPassThru {
 public:
  CRendererPosPassThru(LPCSTR name, LPUNKNOWN outer, HRESULT* phr, IPin* pin);

  HRESULT GetCurrentPosition(LONGLONG* current) override;
  HRESULT GetPositions(LONGLONG* current, LONGLONG* stop) override;
  // A new current position makes what was rendered that of the old one.
  HRESULT SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) override;

  // The position reached by a rendered sample (any thread).
  void RegisterMediaTime(LONGLONG position);
  // Nothing rendered yet: the position is the upstream's again.
  void ResetMediaTime();

 private:
  std::mutex mLock;
  bool mKnown = false;     // mLock
  LONGLONG mPosition = 0;  // mLock
};
