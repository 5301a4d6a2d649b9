/*
 * Answers seeking calls for a filter with several inputs by passing them to the pins connected
 * upstream, treated as one group. The group is built anew by Peers for each forwarded call, so a
 * changed connection is picked up without any notification. Questions about time formats go to
 * static functions of CSeekingGroup and need no connected pin.
 */
#include "dshowbase/CMultiPinPosPassThru.h"

CMultiPinPosPassThru::CMultiPinPosPassThru(LPCSTR name, LPUNKNOWN outer, HRESULT*) : CUnknown(name, outer) {}

HRESULT CMultiPinPosPassThru::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IMediaSeeking) return GetInterface(static_cast<IMediaSeeking*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

// Replaces the whole list. The pointers are stored without a reference, so the caller must keep
// the pins alive until another list is set.
HRESULT CMultiPinPosPassThru::SetPins(const std::vector<IPin*>& inputs) {
  const std::lock_guard<std::mutex> locked(mLock);
  mInputs = inputs;
  return S_OK;
}

// The list is copied under the lock and the pins are called without it, so a pin that calls back
// into this object does not deadlock on mLock. Inputs that are not connected, or whose peer does
// not offer IMediaSeeking, are left out silently, and the group may end up empty.
CSeekingGroup CMultiPinPosPassThru::Peers() {
  std::vector<IPin*> inputs;
  {
    const std::lock_guard<std::mutex> locked(mLock);
    inputs = mInputs;
  }
  CSeekingGroup peers;
  for (IPin* input : inputs) {
    IPin* peer = nullptr;
    if (FAILED(input->ConnectedTo(&peer))) continue;
    IMediaSeeking* seeking = nullptr;
    if (SUCCEEDED(peer->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking)))) {
      peers.Add(seeking);
      // Gives back the reference that QueryInterface returned to this function.
      seeking->Release();
    }
    peer->Release();
  }
  return peers;
}

HRESULT CMultiPinPosPassThru::GetCapabilities(DWORD* capabilities) { return Peers().GetCapabilities(capabilities); }
HRESULT CMultiPinPosPassThru::CheckCapabilities(DWORD* capabilities) { return Peers().CheckCapabilities(capabilities); }
HRESULT CMultiPinPosPassThru::IsFormatSupported(const GUID* format) { return CSeekingGroup::IsFormatSupported(format); }
HRESULT CMultiPinPosPassThru::QueryPreferredFormat(GUID* format) { return CSeekingGroup::QueryPreferredFormat(format); }
// The methods here track no chosen format: the current one is reported as the preferred one, and a
// format counts as in use when it is supported.
HRESULT CMultiPinPosPassThru::GetTimeFormat(GUID* format) { return CSeekingGroup::QueryPreferredFormat(format); }
HRESULT CMultiPinPosPassThru::IsUsingTimeFormat(const GUID* format) { return CSeekingGroup::IsFormatSupported(format); }
HRESULT CMultiPinPosPassThru::SetTimeFormat(const GUID* format) { return CSeekingGroup::SetTimeFormat(format); }
HRESULT CMultiPinPosPassThru::GetDuration(LONGLONG* duration) { return Peers().GetDuration(duration); }
HRESULT CMultiPinPosPassThru::GetStopPosition(LONGLONG* stop) { return Peers().GetStopPosition(stop); }
HRESULT CMultiPinPosPassThru::GetCurrentPosition(LONGLONG* current) { return Peers().GetCurrentPosition(current); }

HRESULT CMultiPinPosPassThru::ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat, LONGLONG source,
                                                const GUID* sourceFormat) {
  return CSeekingGroup::ConvertTimeFormat(target, targetFormat, source, sourceFormat);
}

// Both positions go through a single group, so they reach the same set of peers.
HRESULT CMultiPinPosPassThru::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) {
  return Peers().SetPositions(current, currentFlags, stop, stopFlags);
}

HRESULT CMultiPinPosPassThru::GetPositions(LONGLONG* current, LONGLONG* stop) { return Peers().GetPositions(current, stop); }
HRESULT CMultiPinPosPassThru::GetAvailable(LONGLONG* earliest, LONGLONG* latest) {
  return Peers().GetAvailable(earliest, latest);
}
HRESULT CMultiPinPosPassThru::SetRate(double rate) { return Peers().SetRate(rate); }
HRESULT CMultiPinPosPassThru::GetRate(double* rate) { return Peers().GetRate(rate); }
HRESULT CMultiPinPosPassThru::GetPreroll(LONGLONG* preroll) { return Peers().GetPreroll(preroll); }
