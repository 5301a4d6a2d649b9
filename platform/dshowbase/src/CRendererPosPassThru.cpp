/*
 * Answers position queries with the media time last given to RegisterMediaTime, and passes
 * upstream what it does not know itself. mLock guards the position and its known flag, which a
 * successful seek clears.
 */
#include "dshowbase/CRendererPosPassThru.h"

CRendererPosPassThru::CRendererPosPassThru(LPCSTR name, LPUNKNOWN outer, HRESULT* phr, IPin* pin)
    : CPosPassThru(name, outer, phr, pin) {}

HRESULT CRendererPosPassThru::GetCurrentPosition(LONGLONG* current) {
  if (!current) return E_POINTER;
  LONGLONG rendered = 0;
  {
    const std::lock_guard<std::mutex> locked(mLock);
    // Nothing has been registered since construction or the last reset, so the upstream's answer
    // stands in.
    if (!mKnown) return CPosPassThru::GetCurrentPosition(current);
    rendered = mPosition;
  }
  // In the upstream's time format (frames, when it is set to them); one that cannot convert
  // works in media time.
  if (FAILED(CPosPassThru::ConvertTimeFormat(current, nullptr, rendered, &TIME_FORMAT_MEDIA_TIME))) *current = rendered;
  return S_OK;
}

HRESULT CRendererPosPassThru::GetPositions(LONGLONG* current, LONGLONG* stop) {
  if (current)
    if (const HRESULT hr = GetCurrentPosition(current); FAILED(hr)) return hr;
  return stop ? GetStopPosition(stop) : S_OK;
}

HRESULT CRendererPosPassThru::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) {
  const HRESULT hr = CPosPassThru::SetPositions(current, currentFlags, stop, stopFlags);
  // The registered time belongs to the old place once the current position moves. A call that
  // changes just the stop keeps it, as does a failed one.
  if (SUCCEEDED(hr) && (currentFlags & AM_SEEKING_PositioningBitsMask) != AM_SEEKING_NoPositioning) ResetMediaTime();
  return hr;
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
