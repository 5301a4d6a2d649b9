/*
 * Serves the IMediaSeeking calls by turning reference times into seconds and back around the
 * concrete source's position operations. Getters read a position in seconds and hand it to Write,
 * which converts and stores it. SetPositions runs start and then stop through Position, which
 * reads the positioning flags and calls the source only for an absolute request. The format calls
 * all rest on media time being the one format, so no chosen format is stored.
 */
#include "sourcebase/CSeekableSource.h"

namespace {

constexpr DWORD kCapabilities = AM_SEEKING_CanSeekAbsolute | AM_SEEKING_CanSeekForwards |
                                AM_SEEKING_CanSeekBackwards | AM_SEEKING_CanGetCurrentPos |
                                AM_SEEKING_CanGetStopPos | AM_SEEKING_CanGetDuration;

// The seconds are an argument, so the source has already been asked for them when a null pointer
// gives E_POINTER.
HRESULT Write(LONGLONG* out, double seconds) {
  if (!out) return E_POINTER;
  *out = CSeekableSource::ToReferenceTime(seconds);
  return S_OK;
}

// One position of SetPositions: S_OK (taken or left alone), E_FAIL (refused by the source), or
// the error of a form this source does not take.
template <typename Set>
HRESULT Position(LONGLONG* position, DWORD flags, Set set) {
  // Only the positioning field decides; modifiers such as AM_SEEKING_SeekToKeyFrame are masked off
  // and ignored. A null pointer matters only when a position is asked for.
  switch (flags & AM_SEEKING_PositioningBitsMask) {
    case AM_SEEKING_NoPositioning:
      return S_OK;
    case AM_SEEKING_AbsolutePositioning:
      if (!position) return E_POINTER;
      return set(CSeekableSource::ToSeconds(*position)) ? S_OK : E_FAIL;
    default:
      return position ? E_NOTIMPL : E_POINTER;
  }
}

}  // namespace

CSeekableSource::CSeekableSource(LPCSTR name, LPUNKNOWN outer, CLSID clsid, HRESULT* phr)
    : CSource(name, outer, clsid, phr) {}

REFERENCE_TIME CSeekableSource::ToReferenceTime(double seconds) {
  // The cast truncates, so the added half rounds a non-negative time to the nearest unit:
  // 0.33366666666 s gives 3336666.67, then 3336667.
  return static_cast<REFERENCE_TIME>(seconds * 10000000.0 + 0.5);
}

double CSeekableSource::ToSeconds(REFERENCE_TIME time) { return static_cast<double>(time) * 0.0000001; }

HRESULT CSeekableSource::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  // The cast selects the IMediaSeeking base, whose address differs from that of the CSource part.
  if (iid == IID_IMediaSeeking) return GetInterface(static_cast<IMediaSeeking*>(this), object);
  return CSource::NonDelegatingQueryInterface(iid, object);
}

HRESULT CSeekableSource::GetCapabilities(DWORD* capabilities) {
  if (!capabilities) return E_POINTER;
  *capabilities = kCapabilities;
  return S_OK;
}

HRESULT CSeekableSource::CheckCapabilities(DWORD* capabilities) {
  if (!capabilities) return E_POINTER;
  // A request of 0 passes, as no bit falls outside the mask.
  return (*capabilities & ~kCapabilities) == 0 ? S_OK : E_FAIL;
}

HRESULT CSeekableSource::IsFormatSupported(const GUID* format) {
  if (!format) return E_POINTER;
  return *format == TIME_FORMAT_MEDIA_TIME ? S_OK : E_FAIL;
}

HRESULT CSeekableSource::QueryPreferredFormat(GUID* format) { return GetTimeFormat(format); }

HRESULT CSeekableSource::GetTimeFormat(GUID* format) {
  if (!format) return E_POINTER;
  *format = TIME_FORMAT_MEDIA_TIME;
  return S_OK;
}

HRESULT CSeekableSource::IsUsingTimeFormat(const GUID* format) { return IsFormatSupported(format); }

HRESULT CSeekableSource::SetTimeFormat(const GUID* format) { return IsFormatSupported(format); }

HRESULT CSeekableSource::GetDuration(LONGLONG* duration) { return Write(duration, GetDuration()); }

HRESULT CSeekableSource::GetStopPosition(LONGLONG* stop) { return Write(stop, GetStopPosition()); }

HRESULT CSeekableSource::GetCurrentPosition(LONGLONG* current) { return Write(current, GetCurrentPosition()); }

HRESULT CSeekableSource::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) {
  const HRESULT start = Position(current, currentFlags, [this](double seconds) {
    if (!SetStartPosition(seconds)) return false;
    OnSeek();
    return true;
  });
  // E_FAIL, a start the source refused, goes on to the stop; E_POINTER and E_NOTIMPL return before
  // the stop is touched.
  if (start != S_OK && start != E_FAIL) return start;
  const HRESULT end = Position(stop, stopFlags, [this](double seconds) { return SetStopPosition(seconds); });
  if (end != S_OK && end != E_FAIL) return end;
  return start == S_OK && end == S_OK ? S_OK : E_FAIL;
}

HRESULT CSeekableSource::GetPositions(LONGLONG* current, LONGLONG* stop) {
  // Both pointers are checked first, so a failed call writes neither value.
  if (!current || !stop) return E_POINTER;
  Write(current, GetCurrentPosition());
  return Write(stop, GetStopPosition());
}

HRESULT CSeekableSource::GetAvailable(LONGLONG* earliest, LONGLONG* latest) {
  if (!earliest || !latest) return E_POINTER;
  *earliest = 0;
  return Write(latest, GetDuration());
}

HRESULT CSeekableSource::GetRate(double* rate) {
  if (!rate) return E_POINTER;
  *rate = 1.0;
  return S_OK;
}
