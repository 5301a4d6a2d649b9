#include "dshowbase/CRendererPosPassThru.h"

CRendererPosPassThru::CRendererPosPassThru(LPCSTR name, LPUNKNOWN outer, HRESULT* phr, IPin* pin)
    : CPosPassThru(name, outer, phr, pin) {}

HRESULT CRendererPosPassThru::GetCurrentPosition(LONGLONG* current) {
  if (!current) return E_POINTER;
  {
    const std::lock_guard<std::mutex> locked(mLock);
    if (mKnown) {
      *current = mPosition;
      return S_OK;
    }
  }
  return CPosPassThru::GetCurrentPosition(current);
}

HRESULT CRendererPosPassThru::GetPositions(LONGLONG* current, LONGLONG* stop) {
  if (current)
    if (const HRESULT hr = GetCurrentPosition(current); FAILED(hr)) return hr;
  return stop ? GetStopPosition(stop) : S_OK;
}

void CRendererPosPassThru::RegisterMediaTime(LONGLONG position) {
  const std::lock_guard<std::mutex> locked(mLock);
  mKnown = true;
  mPosition = position;
}

void CRendererPosPassThru::ResetMediaTime() {
  const std::lock_guard<std::mutex> locked(mLock);
  mKnown = false;
}
