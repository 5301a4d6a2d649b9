/*
 * Passes seeking calls on to whatever is connected to mPin. The IMediaSeeking methods go straight
 * through Forward, which looks up the peer anew for each call. The IMediaPosition methods work in
 * seconds and are built on top of them, converting with kUnitsPerSecond in both directions.
 */
#include "dshowbase/CPosPassThru.h"

#include <cmath>
#include <new>

#include "dshow/Errors.h"

CPosPassThru::CPosPassThru(LPCSTR name, LPUNKNOWN outer, HRESULT*, IPin* pin) : CUnknown(name, outer), mPin(pin) {}

namespace {

// Rounds to the nearest unit, since truncation could lose one when the product falls just below a
// whole number.
LONGLONG Units(REFTIME seconds) { return static_cast<LONGLONG>(std::llround(seconds * kUnitsPerSecond)); }

}  // namespace

HRESULT CPosPassThru::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IMediaSeeking) return GetInterface(static_cast<IMediaSeeking*>(this), object);
  if (iid == IID_IMediaPosition) return GetInterface(static_cast<IMediaPosition*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

// Runs the call on the peer's IMediaSeeking and returns its result. An unconnected pin gives
// VFW_E_NOT_CONNECTED whatever ConnectedTo reported, and a peer without the interface gives
// E_NOTIMPL.
template <typename Call>
HRESULT CPosPassThru::Forward(Call call) {
  IPin* peer = nullptr;
  if (FAILED(mPin->ConnectedTo(&peer))) return VFW_E_NOT_CONNECTED;
  IMediaSeeking* seeking = nullptr;
  const HRESULT found = peer->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking));
  // The peer can go already: a successful QueryInterface returned a reference of its own.
  peer->Release();
  if (FAILED(found)) return E_NOTIMPL;
  const HRESULT hr = call(seeking);
  seeking->Release();
  return hr;
}

// Capturing by reference is enough here and in the methods below, because Forward makes the call
// before it returns.
HRESULT CPosPassThru::GetCapabilities(DWORD* capabilities) {
  return Forward([&](IMediaSeeking* peer) { return peer->GetCapabilities(capabilities); });
}

HRESULT CPosPassThru::CheckCapabilities(DWORD* capabilities) {
  return Forward([&](IMediaSeeking* peer) { return peer->CheckCapabilities(capabilities); });
}

HRESULT CPosPassThru::IsFormatSupported(const GUID* format) {
  return Forward([&](IMediaSeeking* peer) { return peer->IsFormatSupported(format); });
}

HRESULT CPosPassThru::QueryPreferredFormat(GUID* format) {
  return Forward([&](IMediaSeeking* peer) { return peer->QueryPreferredFormat(format); });
}

// The peer holds the time format, and nothing is remembered here; after a reconnection the new
// peer's format is the one reported.
HRESULT CPosPassThru::GetTimeFormat(GUID* format) {
  return Forward([&](IMediaSeeking* peer) { return peer->GetTimeFormat(format); });
}

HRESULT CPosPassThru::IsUsingTimeFormat(const GUID* format) {
  return Forward([&](IMediaSeeking* peer) { return peer->IsUsingTimeFormat(format); });
}

HRESULT CPosPassThru::SetTimeFormat(const GUID* format) {
  return Forward([&](IMediaSeeking* peer) { return peer->SetTimeFormat(format); });
}

HRESULT CPosPassThru::GetDuration(LONGLONG* duration) {
  return Forward([&](IMediaSeeking* peer) { return peer->GetDuration(duration); });
}

HRESULT CPosPassThru::GetStopPosition(LONGLONG* stop) {
  return Forward([&](IMediaSeeking* peer) { return peer->GetStopPosition(stop); });
}

HRESULT CPosPassThru::GetCurrentPosition(LONGLONG* current) {
  return Forward([&](IMediaSeeking* peer) { return peer->GetCurrentPosition(current); });
}

// Even a plain conversion is left to the peer, so it fails while the pin is not connected.
HRESULT CPosPassThru::ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat, LONGLONG source,
                                        const GUID* sourceFormat) {
  return Forward([&](IMediaSeeking* peer) { return peer->ConvertTimeFormat(target, targetFormat, source, sourceFormat); });
}

// The pointers are passed on unchanged, so what the peer writes back to them reaches the caller
// directly.
HRESULT CPosPassThru::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) {
  return Forward([&](IMediaSeeking* peer) { return peer->SetPositions(current, currentFlags, stop, stopFlags); });
}

HRESULT CPosPassThru::GetPositions(LONGLONG* current, LONGLONG* stop) {
  return Forward([&](IMediaSeeking* peer) { return peer->GetPositions(current, stop); });
}

HRESULT CPosPassThru::GetAvailable(LONGLONG* earliest, LONGLONG* latest) {
  return Forward([&](IMediaSeeking* peer) { return peer->GetAvailable(earliest, latest); });
}

HRESULT CPosPassThru::SetRate(double rate) {
  return Forward([&](IMediaSeeking* peer) { return peer->SetRate(rate); });
}

HRESULT CPosPassThru::GetRate(double* rate) {
  return Forward([&](IMediaSeeking* peer) { return peer->GetRate(rate); });
}

HRESULT CPosPassThru::GetPreroll(LONGLONG* preroll) {
  return Forward([&](IMediaSeeking* peer) { return peer->GetPreroll(preroll); });
}

// Takes the 64-bit getter to use as a member pointer, which lets the four get_ methods share this
// code. The cast comes before the division to keep fractions: half of kUnitsPerSecond gives 0.5.
// If the getter fails, the caller's time is not written.
HRESULT CPosPassThru::Seconds(Reader read, REFTIME* time) {
  if (!time) return E_POINTER;
  LONGLONG units = 0;
  const HRESULT hr = (this->*read)(&units);
  if (SUCCEEDED(hr)) *time = static_cast<REFTIME>(units) / kUnitsPerSecond;
  return hr;
}

HRESULT CPosPassThru::get_Duration(REFTIME* length) { return Seconds(&CPosPassThru::GetDuration, length); }
HRESULT CPosPassThru::get_CurrentPosition(REFTIME* time) { return Seconds(&CPosPassThru::GetCurrentPosition, time); }
HRESULT CPosPassThru::get_StopTime(REFTIME* time) { return Seconds(&CPosPassThru::GetStopPosition, time); }
HRESULT CPosPassThru::get_PrerollTime(REFTIME* time) { return Seconds(&CPosPassThru::GetPreroll, time); }

// Moves the current position alone: the null stop goes with AM_SEEKING_NoPositioning, so the stop
// position stays. put_StopTime does the reverse.
HRESULT CPosPassThru::put_CurrentPosition(REFTIME time) {
  LONGLONG position = Units(time);
  return SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
}

HRESULT CPosPassThru::put_StopTime(REFTIME time) {
  LONGLONG stop = Units(time);
  return SetPositions(nullptr, AM_SEEKING_NoPositioning, &stop, AM_SEEKING_AbsolutePositioning);
}

// The answer is in the output value, not in the result: a missing capability still returns S_OK,
// with OAFALSE. OATRUE is -1, so callers should test for non-zero. On failure the output is not
// written.
HRESULT CPosPassThru::Can(DWORD capability, LONG* can) {
  if (!can) return E_POINTER;
  DWORD capabilities = 0;
  const HRESULT hr = GetCapabilities(&capabilities);
  if (SUCCEEDED(hr)) *can = capabilities & capability ? OATRUE : OAFALSE;
  return hr;
}

HRESULT CPosPassThru::CanSeekForward(LONG* canSeek) { return Can(AM_SEEKING_CanSeekForwards, canSeek); }
HRESULT CPosPassThru::CanSeekBackward(LONG* canSeek) { return Can(AM_SEEKING_CanSeekBackwards, canSeek); }

HRESULT CreatePosPassThru(LPUNKNOWN outer, IPin* pin, IUnknown** passThrough) {
  if (!pin || !passThrough) return E_POINTER;
  *passThrough = nullptr;
  auto* made = new (std::nothrow) CPosPassThru("position pass-through", outer, nullptr, pin);
  if (!made) return E_OUTOFMEMORY;
  // Asks the object itself for its IUnknown, as COM aggregation requires: with an outer object
  // present, an ordinary query would be answered by the outer one.
  return made->NonDelegatingQueryInterface(IID_IUnknown, reinterpret_cast<void**>(passThrough));
}
