// Seeking through the renderers, in media time.
#include "CFilterGraph.h"
#include "UPins.h"

namespace {

HRESULT IsMediaTime(const GUID* format) {
  if (!format) return E_POINTER;
  return *format == TIME_FORMAT_MEDIA_TIME ? S_OK : S_FALSE;
}

HRESULT AnswerMediaTime(GUID* format) {
  if (!format) return E_POINTER;
  *format = TIME_FORMAT_MEDIA_TIME;
  return S_OK;
}

bool Positions(DWORD flags) { return (flags & AM_SEEKING_PositioningBitsMask) != AM_SEEKING_NoPositioning; }

// A renderer's own seeking, else that of the pins feeding it.
void AddTargets(IBaseFilter* renderer, std::vector<TComPtr<IMediaSeeking>>& targets) {
  if (TComPtr<IMediaSeeking> own = QueryAs<IMediaSeeking>(renderer, IID_IMediaSeeking)) {
    targets.push_back(own);
    return;
  }
  for (const TComPtr<IPin>& input : UPins::List(renderer, PINDIR_INPUT))
    if (TComPtr<IMediaSeeking> upstream = QueryAs<IMediaSeeking>(UPins::Peer(input.Get()).Get(), IID_IMediaSeeking))
      targets.push_back(upstream);
}

}  // namespace

CGraphSeeking CFilterGraph::Seeking() {
  std::vector<TComPtr<IMediaSeeking>> targets;
  for (const TComPtr<IBaseFilter>& renderer : mFilters.Renderers()) AddTargets(renderer.Get(), targets);
  return CGraphSeeking(std::move(targets));
}

HRESULT CFilterGraph::GetCapabilities(DWORD* capabilities) {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  return Seeking().GetCapabilities(capabilities);
}

HRESULT CFilterGraph::CheckCapabilities(DWORD* capabilities) {
  if (!capabilities) return E_POINTER;
  DWORD available = 0;
  if (const HRESULT result = GetCapabilities(&available); FAILED(result)) return result;
  const DWORD asked = *capabilities;
  *capabilities = asked & available;
  return *capabilities == asked ? S_OK : *capabilities ? S_FALSE : E_FAIL;
}

HRESULT CFilterGraph::IsFormatSupported(const GUID* format) { return IsMediaTime(format); }
HRESULT CFilterGraph::QueryPreferredFormat(GUID* format) { return AnswerMediaTime(format); }
HRESULT CFilterGraph::GetTimeFormat(GUID* format) { return AnswerMediaTime(format); }
HRESULT CFilterGraph::IsUsingTimeFormat(const GUID* format) { return IsMediaTime(format); }

HRESULT CFilterGraph::SetTimeFormat(const GUID* format) {
  const HRESULT mediaTime = IsMediaTime(format);
  return mediaTime == S_FALSE ? E_INVALIDARG : mediaTime;
}

HRESULT CFilterGraph::GetDuration(LONGLONG* duration) {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  return Seeking().GetDuration(duration);
}

HRESULT CFilterGraph::GetStopPosition(LONGLONG* stop) {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  return Seeking().GetStopPosition(stop);
}

HRESULT CFilterGraph::GetCurrentPosition(LONGLONG* current) {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  return Seeking().GetCurrentPosition(current);
}

HRESULT CFilterGraph::ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat, LONGLONG source,
                                        const GUID* sourceFormat) {
  if (!target) return E_POINTER;
  if ((targetFormat && IsMediaTime(targetFormat) != S_OK) || (sourceFormat && IsMediaTime(sourceFormat) != S_OK))
    return E_INVALIDARG;
  *target = source;
  return S_OK;
}

HRESULT CFilterGraph::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  const CGraphSeeking seeking = Seeking();
  // A new stop time needs no restart; a new position does: the data in flight is of the old one.
  if (!Positions(currentFlags)) return seeking.SetPositions(current, currentFlags, stop, stopFlags);
  const FILTER_STATE previous = mState;
  if (previous != State_Stopped) StopFilters();
  HRESULT answer = seeking.SetPositions(current, currentFlags, stop, stopFlags);
  const HRESULT resumed = ChangeState(previous, nullptr);
  if (FAILED(resumed) && SUCCEEDED(answer)) answer = resumed;
  return answer;
}

HRESULT CFilterGraph::GetPositions(LONGLONG* current, LONGLONG* stop) {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  const CGraphSeeking seeking = Seeking();
  const HRESULT currentResult = current ? seeking.GetCurrentPosition(current) : S_OK;
  const HRESULT stopResult = stop ? seeking.GetStopPosition(stop) : S_OK;
  return FAILED(currentResult) ? currentResult : stopResult;
}

HRESULT CFilterGraph::GetAvailable(LONGLONG* earliest, LONGLONG* latest) {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  return Seeking().GetAvailable(earliest, latest);
}

HRESULT CFilterGraph::SetRate(double rate) {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  const HRESULT result = Seeking().SetRate(rate);
  if (SUCCEEDED(result)) mRate = rate;
  return result;
}

HRESULT CFilterGraph::GetRate(double* rate) {
  if (!rate) return E_POINTER;
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  *rate = mRate;
  return S_OK;
}

HRESULT CFilterGraph::GetPreroll(LONGLONG* preroll) {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  return Seeking().GetPreroll(preroll);
}
