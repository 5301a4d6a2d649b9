/*
 * Keeps a source's start, stop, duration and rate for IMediaSeeking, and restarts the connected
 * streams when the start or rate is changed. Positions are stored in media time and converted on
 * the way in and out when frames are the chosen format. m_PositionLock guards the stored values,
 * while m_SeekLock is held for a whole change, restart included, so that two seeks cannot
 * interleave. SetPositions and SetRate store the new values first; RestartStreams then reads them
 * back for the new segment.
 */
#include "dshowbase/CSourceSeeking.h"

#include <vector>

#include "dshow/CSeekingGroup.h"
#include "dshowbase/CSource.h"

namespace {

constexpr DWORD kCapabilities = AM_SEEKING_CanSeekAbsolute | AM_SEEKING_CanSeekForwards |
                                AM_SEEKING_CanSeekBackwards | AM_SEEKING_CanGetCurrentPos |
                                AM_SEEKING_CanGetStopPos | AM_SEEKING_CanGetDuration;

// The new value of a position given with `flags`, relative to `current` (and `base` for the
// incremental form); false when the flags name no positioning.
bool NewPosition(DWORD flags, const LONGLONG* given, LONGLONG current, LONGLONG base, LONGLONG* result) {
  switch (flags & AM_SEEKING_PositioningBitsMask) {
    case AM_SEEKING_AbsolutePositioning:
      *result = *given;
      return true;
    case AM_SEEKING_RelativePositioning:
      *result = current + *given;
      return true;
    case AM_SEEKING_IncrementalPositioning:
      *result = base + *given;
      return true;
    default:
      return false;
  }
}

}  // namespace

// Registers with the filter, whose pins then hand out this object when asked for IMediaSeeking.
CSourceSeeking::CSourceSeeking(LPCSTR name, CSource* filter, HRESULT*)
    : CUnknown(name, filter->GetOwner()), m_pFilter(filter), m_dwSeekingCaps(kCapabilities) {
  filter->SetSeeking(this);
}

// Without a filter there are no streams to restart, so RestartStreams answers E_UNEXPECTED.
CSourceSeeking::CSourceSeeking(LPCSTR name, LPUNKNOWN owner, HRESULT*)
    : CUnknown(name, owner), m_pFilter(nullptr), m_dwSeekingCaps(kCapabilities) {}

CSourceSeeking::~CSourceSeeking() {
  // Clears the filter's pointer so that its pins stop handing out this object.
  if (m_pFilter) m_pFilter->SetSeeking(nullptr);
}

HRESULT CSourceSeeking::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IMediaSeeking) return GetInterface(static_cast<IMediaSeeking*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

HRESULT CSourceSeeking::GetCapabilities(DWORD* capabilities) {
  if (!capabilities) return E_POINTER;
  *capabilities = m_dwSeekingCaps;
  return S_OK;
}

HRESULT CSourceSeeking::CheckCapabilities(DWORD* capabilities) {
  if (!capabilities) return E_POINTER;
  const DWORD asked = *capabilities;
  *capabilities &= m_dwSeekingCaps;
  // The caller's mask is cut down to what is supported. Asking for two capabilities of which one
  // is present gives S_FALSE, none gives E_FAIL, and an empty request gives S_OK because nothing
  // was lost.
  return *capabilities == asked ? S_OK : *capabilities ? S_FALSE : E_FAIL;
}

// Tells whether a format is usable and whether it counts frames; null means the format now set.
// Frames need a known frame time, which keeps NearestFrame from dividing by zero. The result in
// `frames` means nothing when this returns false. Callers hold m_PositionLock.
bool CSourceSeeking::CountsFrames(const GUID* format, bool* frames) {
  if (!format) {
    *frames = m_bInFrames;
    return true;
  }
  *frames = *format == TIME_FORMAT_FRAME;
  return *format == TIME_FORMAT_MEDIA_TIME || (*frames && m_rtFrameTime > 0);
}

LONGLONG CSourceSeeking::ToMediaTime(LONGLONG position) const {
  return m_bInFrames ? position * m_rtFrameTime : position;
}

// Rounds to the nearest frame, with halves going away from zero. At 400000 units a frame, 500000
// gives 700000 / 400000 = 1 and 600000 gives 800000 / 400000 = 2. Negative times are mirrored,
// since integer division truncates towards zero: -600000 gives -2.
LONGLONG CSourceSeeking::NearestFrame(LONGLONG time) const {
  const LONGLONG half = m_rtFrameTime / 2;
  return time >= 0 ? (time + half) / m_rtFrameTime : -((half - time) / m_rtFrameTime);
}

LONGLONG CSourceSeeking::FromMediaTime(LONGLONG time) const { return m_bInFrames ? NearestFrame(time) : time; }

HRESULT CSourceSeeking::IsFormatSupported(const GUID* format) {
  if (!format) return E_POINTER;
  const CAutoLock lock(&m_PositionLock);
  bool frames = false;
  return CountsFrames(format, &frames) ? S_OK : S_FALSE;
}

HRESULT CSourceSeeking::QueryPreferredFormat(GUID* format) { return CSeekingGroup::QueryPreferredFormat(format); }

HRESULT CSourceSeeking::GetTimeFormat(GUID* format) {
  if (!format) return E_POINTER;
  const CAutoLock lock(&m_PositionLock);
  *format = m_bInFrames ? TIME_FORMAT_FRAME : TIME_FORMAT_MEDIA_TIME;
  return S_OK;
}

HRESULT CSourceSeeking::IsUsingTimeFormat(const GUID* format) {
  if (!format) return E_POINTER;
  GUID current{};
  GetTimeFormat(&current);
  return *format == current ? S_OK : S_FALSE;
}

HRESULT CSourceSeeking::SetTimeFormat(const GUID* format) {
  if (!format) return E_POINTER;
  const CAutoLock lock(&m_PositionLock);
  bool frames = false;
  if (!CountsFrames(format, &frames)) return E_INVALIDARG;
  m_bInFrames = frames;
  return S_OK;
}

HRESULT CSourceSeeking::ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat, LONGLONG source,
                                          const GUID* sourceFormat) {
  if (!target) return E_POINTER;
  const CAutoLock lock(&m_PositionLock);
  bool fromFrames = false, toFrames = false;
  if (!CountsFrames(sourceFormat, &fromFrames) || !CountsFrames(targetFormat, &toFrames)) return E_INVALIDARG;
  // Media time is the middle step for any pair of formats. Converting frames to frames multiplies
  // and divides by the same frame time and so returns the source number.
  const LONGLONG time = fromFrames ? source * m_rtFrameTime : source;
  *target = toFrames ? NearestFrame(time) : time;
  return S_OK;
}

HRESULT CSourceSeeking::GetDuration(LONGLONG* duration) {
  if (!duration) return E_POINTER;
  const CAutoLock lock(&m_PositionLock);
  *duration = FromMediaTime(m_rtDuration);
  return S_OK;
}

HRESULT CSourceSeeking::GetStopPosition(LONGLONG* stop) {
  if (!stop) return E_POINTER;
  const CAutoLock lock(&m_PositionLock);
  *stop = FromMediaTime(m_rtStop);
  return S_OK;
}

HRESULT CSourceSeeking::GetCurrentPosition(LONGLONG* current) {
  if (!current) return E_POINTER;
  const CAutoLock lock(&m_PositionLock);
  *current = FromMediaTime(m_rtStart);
  return S_OK;
}

HRESULT CSourceSeeking::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) {
  const bool moveStart = (currentFlags & AM_SEEKING_PositioningBitsMask) != AM_SEEKING_NoPositioning;
  const bool moveStop = (stopFlags & AM_SEEKING_PositioningBitsMask) != AM_SEEKING_NoPositioning;
  // A pointer is required just for a position that moves; a null one is otherwise ignored, even
  // with the return-time flag.
  if ((moveStart && !current) || (moveStop && !stop)) return E_POINTER;
  const CAutoLock seeking(&m_SeekLock);
  bool stopChanged = false;
  {
    const CAutoLock lock(&m_PositionLock);
    LONGLONG start = m_rtStart, end = m_rtStop;
    // Scaling by the frame time suits offsets as well as absolute positions, so this can be done
    // before the flags are looked at.
    const LONGLONG givenStart = current ? ToMediaTime(*current) : 0, givenStop = stop ? ToMediaTime(*stop) : 0;
    NewPosition(currentFlags, &givenStart, m_rtStart, m_rtStart, &start);
    // An incremental stop counts from the new start, a relative one from the old stop. With start
    // 10 and stop 50, moving the start by +5 and giving an incremental stop of 20 yields 15 and
    // 35.
    NewPosition(stopFlags, &givenStop, m_rtStop, start, &end);
    // Both values are still locals here, so a refused call changes nothing. Moving the start to 60
    // while the stop stays at 50 is refused; an empty range with both equal is allowed.
    if (start < 0 || end < start) return E_INVALIDARG;
    stopChanged = end != m_rtStop;
    m_rtStart = start;
    m_rtStop = end;
    if (current && (currentFlags & AM_SEEKING_ReturnTime)) *current = FromMediaTime(start);
    if (stop && (stopFlags & AM_SEEKING_ReturnTime)) *stop = FromMediaTime(end);
  }
  // m_PositionLock is released by now: the restart waits for the workers, and one that calls
  // StartTime() or Rate() meanwhile would block on it. If ChangeStart fails, the new positions
  // stay stored and ChangeStop is not called.
  if (moveStart)
    if (const HRESULT hr = ChangeStart(); FAILED(hr)) return hr;
  return stopChanged ? ChangeStop() : S_OK;
}

HRESULT CSourceSeeking::GetPositions(LONGLONG* current, LONGLONG* stop) {
  const CAutoLock lock(&m_PositionLock);
  if (current) *current = FromMediaTime(m_rtStart);
  if (stop) *stop = FromMediaTime(m_rtStop);
  return S_OK;
}

HRESULT CSourceSeeking::GetAvailable(LONGLONG* earliest, LONGLONG* latest) {
  const CAutoLock lock(&m_PositionLock);
  if (earliest) *earliest = 0;
  if (latest) *latest = FromMediaTime(m_rtDuration);
  return S_OK;
}

HRESULT CSourceSeeking::SetRate(double rate) {
  // Written as a negated test so that NaN is refused along with zero and negative rates.
  if (!(rate > 0)) return E_INVALIDARG;
  const CAutoLock seeking(&m_SeekLock);
  {
    const CAutoLock lock(&m_PositionLock);
    // An unchanged rate returns here and spares the streams a flush and restart.
    if (rate == m_dRateSeeking) return S_OK;
    m_dRateSeeking = rate;
  }
  return ChangeRate();
}

HRESULT CSourceSeeking::GetRate(double* rate) {
  if (!rate) return E_POINTER;
  const CAutoLock lock(&m_PositionLock);
  *rate = m_dRateSeeking;
  return S_OK;
}

HRESULT CSourceSeeking::GetPreroll(LONGLONG* preroll) {
  if (!preroll) return E_POINTER;
  *preroll = 0;
  return S_OK;
}

REFERENCE_TIME CSourceSeeking::StartTime() {
  const CAutoLock lock(&m_PositionLock);
  return m_rtStart;
}

REFERENCE_TIME CSourceSeeking::StopTime() {
  const CAutoLock lock(&m_PositionLock);
  return m_rtStop;
}

double CSourceSeeking::Rate() {
  const CAutoLock lock(&m_PositionLock);
  return m_dRateSeeking;
}

void CSourceSeeking::SetDuration(REFERENCE_TIME duration) {
  const CAutoLock lock(&m_PositionLock);
  // A stop that stood at the old end follows the new one, while a chosen stop stays. With duration
  // and stop at 100, a new duration of 80 moves the stop to 80; a stop at 60 remains 60.
  if (m_rtStop == m_rtDuration) m_rtStop = duration;
  m_rtDuration = duration;
}

void CSourceSeeking::SetFrameTime(REFERENCE_TIME frameTime) {
  const CAutoLock lock(&m_PositionLock);
  m_rtFrameTime = frameTime > 0 ? frameTime : 0;
  // Frames cannot be counted without a frame time, so the format falls back to media time. This
  // keeps the rule that m_bInFrames implies a frame time above zero.
  if (m_rtFrameTime == 0) m_bInFrames = false;
}

HRESULT CSourceSeeking::ChangeStart() { return RestartStreams(); }

HRESULT CSourceSeeking::ChangeRate() { return RestartStreams(); }

HRESULT CSourceSeeking::RestartStreams() {
  if (!m_pFilter) return E_UNEXPECTED;
  // Held to the end so that the filter cannot be stopped or its pins activated while the workers
  // are between stop and run.
  const CAutoLock state(m_pFilter->pStateLock());
  // A stopped filter has no streaming to restart; the stored values are enough.
  if (m_pFilter->IsStopped()) return S_OK;
  std::vector<CSourceStream*> streams;
  for (int i = 0; i < m_pFilter->GetPinCount(); ++i)
    if (auto* stream = static_cast<CSourceStream*>(m_pFilter->GetPin(i)); stream->IsConnected() && stream->ThreadExists())
      streams.push_back(stream);
  // The flush lets go of samples held downstream, so a worker waiting to deliver or for a buffer
  // gets back to its loop and takes the stop.
  for (CSourceStream* stream : streams) stream->DeliverBeginFlush();
  // Each worker leaves its processing loop but its thread lives on, waiting for the run command
  // below.
  for (CSourceStream* stream : streams) stream->Stop();
  const REFERENCE_TIME start = StartTime(), stop = StopTime();
  const double rate = Rate();
  HRESULT result = S_OK;
  for (CSourceStream* stream : streams) {
    stream->DeliverEndFlush();
    stream->DeliverNewSegment(start, stop, rate);
    // The first failure is kept for the caller, but the remaining streams are still taken out of
    // their flush and run.
    if (const HRESULT hr = stream->Run(); FAILED(hr) && SUCCEEDED(result)) result = hr;
  }
  return result;
}
