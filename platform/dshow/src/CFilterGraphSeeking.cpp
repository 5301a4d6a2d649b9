// Seeking through the renderers, in media time.
#include "CFilterGraph.h"
#include "UPins.h"

namespace {

// Masked, because the flags carry modifiers next to the kind of positioning; modifiers alone do
// not count as a move.
bool Positions(DWORD flags) { return (flags & AM_SEEKING_PositioningBitsMask) != AM_SEEKING_NoPositioning; }

// A renderer's own seeking, else that of the pins feeding it.
void AddTargets(IBaseFilter* renderer, CSeekingGroup& targets) {
  // A renderer that can seek answers for its whole branch, so the pins feeding it are not added as
  // well; the branch would otherwise be asked twice.
  if (const TComPtr<IMediaSeeking> own = QueryAs<IMediaSeeking>(renderer, IID_IMediaSeeking)) {
    targets.Add(own.Get());
    return;
  }
  for (const TComPtr<IPin>& input : UPins::List(renderer, PINDIR_INPUT))
    targets.Add(QueryAs<IMediaSeeking>(UPins::Peer(input.Get()).Get(), IID_IMediaSeeking).Get());
}

}  // namespace

// Built anew for each call, so it follows filters that have joined, left or been reconnected. The
// caller holds mLock.
CSeekingGroup CFilterGraph::Seeking() {
  CSeekingGroup targets;
  for (const TComPtr<IBaseFilter>& renderer : mFilters.Renderers()) AddTargets(renderer.Get(), targets);
  return targets;
}

// This and the other forwarded calls hold mLock while the group is built and asked, so no renderer
// can be removed halfway.
HRESULT CFilterGraph::GetCapabilities(DWORD* capabilities) {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  return Seeking().GetCapabilities(capabilities);
}

HRESULT CFilterGraph::CheckCapabilities(DWORD* capabilities) {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  return Seeking().CheckCapabilities(capabilities);
}

HRESULT CFilterGraph::IsFormatSupported(const GUID* format) { return CSeekingGroup::IsFormatSupported(format); }
HRESULT CFilterGraph::QueryPreferredFormat(GUID* format) { return CSeekingGroup::QueryPreferredFormat(format); }
// With a single supported format, the current one is the preferred one, and "in use" means the
// same as "supported". These calls read no graph state and so take no lock.
HRESULT CFilterGraph::GetTimeFormat(GUID* format) { return CSeekingGroup::QueryPreferredFormat(format); }
HRESULT CFilterGraph::IsUsingTimeFormat(const GUID* format) { return CSeekingGroup::IsFormatSupported(format); }
HRESULT CFilterGraph::SetTimeFormat(const GUID* format) { return CSeekingGroup::SetTimeFormat(format); }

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
  return CSeekingGroup::ConvertTimeFormat(target, targetFormat, source, sourceFormat);
}

HRESULT CFilterGraph::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  const CSeekingGroup seeking = Seeking();
  // A new stop time needs no restart; a new position does: the data in flight is of the old one.
  if (!Positions(currentFlags)) return seeking.SetPositions(current, currentFlags, stop, stopFlags);
  // Noted before StopFilters overwrites it. StopFilters also clears mPausedAt, so a graph that was
  // running counts stream time from 0 again at the new position.
  const FILTER_STATE previous = mState;
  if (previous != State_Stopped) StopFilters();
  HRESULT answer = seeking.SetPositions(current, currentFlags, stop, stopFlags);
  // Done even when the seek failed, so that a refused position does not leave a playing graph
  // stopped. A running graph goes through pause again on the way; for a stopped one the target
  // equals mState and nothing happens. An error of the seek takes precedence over one of the
  // restart.
  const HRESULT resumed = ChangeState(previous, nullptr);
  if (FAILED(resumed) && SUCCEEDED(answer)) answer = resumed;
  return answer;
}

HRESULT CFilterGraph::GetPositions(LONGLONG* current, LONGLONG* stop) {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  return Seeking().GetPositions(current, stop);
}

HRESULT CFilterGraph::GetAvailable(LONGLONG* earliest, LONGLONG* latest) {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  return Seeking().GetAvailable(earliest, latest);
}

HRESULT CFilterGraph::SetRate(double rate) {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  const HRESULT result = Seeking().SetRate(rate);
  // Kept only once the group accepted it, so GetRate gives the last accepted rate, or 1.0 before
  // any. The graph is not stopped for the change.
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
