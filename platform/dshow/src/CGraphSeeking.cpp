/*
 * Presents several seeking interfaces as one by asking each target in turn and merging the
 * answers. The position getters share Gather, which takes a method pointer and whether the largest
 * or smallest value wins. Reads succeed if at least one target answers, whereas SetPositions and
 * SetRate report a failure even when other targets succeeded. The target list is fixed at
 * construction, so a changed graph needs a new object.
 */
#include "CGraphSeeking.h"

#include <algorithm>

HRESULT CGraphSeeking::GetCapabilities(DWORD* capabilities) const {
  if (!capabilities) return E_POINTER;
  if (mTargets.empty()) return E_NOTIMPL;
  // All bits start set so that AND leaves the common ones: 0111 and 0101 give 0101. A target that
  // fails counts as 0 and clears everything.
  DWORD common = ~DWORD(0);
  for (const TComPtr<IMediaSeeking>& target : mTargets) {
    DWORD own = 0;
    if (FAILED(target->GetCapabilities(&own))) own = 0;
    common &= own;
  }
  *capabilities = common;
  return S_OK;
}

HRESULT CGraphSeeking::GetDuration(LONGLONG* duration) const {
  return Gather(&IMediaSeeking::GetDuration, true, duration);
}

HRESULT CGraphSeeking::GetStopPosition(LONGLONG* stop) const {
  return Gather(&IMediaSeeking::GetStopPosition, true, stop);
}

HRESULT CGraphSeeking::GetCurrentPosition(LONGLONG* current) const {
  return Gather(&IMediaSeeking::GetCurrentPosition, false, current);
}

HRESULT CGraphSeeking::GetPreroll(LONGLONG* preroll) const {
  return Gather(&IMediaSeeking::GetPreroll, true, preroll);
}

// The spans are intersected: 0 to 100 and 20 to 80 give 20 to 80. Targets that fail are passed
// over, and if all fail, the last failure is returned. Either pointer may be null.
HRESULT CGraphSeeking::GetAvailable(LONGLONG* earliest, LONGLONG* latest) const {
  if (mTargets.empty()) return E_NOTIMPL;
  HRESULT failure = E_NOTIMPL;
  bool answered = false;
  LONGLONG from = 0, to = 0;
  for (const TComPtr<IMediaSeeking>& target : mTargets) {
    LONGLONG ownFrom = 0, ownTo = 0;
    const HRESULT result = target->GetAvailable(&ownFrom, &ownTo);
    if (FAILED(result)) {
      failure = result;
      continue;
    }
    // The first answer is taken as it is, because comparing with the initial 0 would hold the
    // latest time at 0.
    from = answered ? std::max(from, ownFrom) : ownFrom;
    to = answered ? std::min(to, ownTo) : ownTo;
    answered = true;
  }
  if (!answered) return failure;
  if (earliest) *earliest = from;
  if (latest) *latest = to;
  return S_OK;
}

HRESULT CGraphSeeking::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) const {
  if (mTargets.empty()) return E_NOTIMPL;
  HRESULT answer = S_OK;
  bool first = true;
  for (const TComPtr<IMediaSeeking>& target : mTargets) {
    // Each target gets fresh copies, as it may overwrite them with the times it reached. Sharing
    // them would send the next target to the first one's answer instead of the requested position.
    LONGLONG ownCurrent = current ? *current : 0, ownStop = stop ? *stop : 0;
    const HRESULT result =
        target->SetPositions(current ? &ownCurrent : nullptr, currentFlags, stop ? &ownStop : nullptr, stopFlags);
    // A failure does not end the loop; the remaining targets are still moved.
    if (FAILED(result) && SUCCEEDED(answer)) answer = result;
    if (first && SUCCEEDED(result)) {
      if (current && (currentFlags & AM_SEEKING_ReturnTime)) *current = ownCurrent;
      if (stop && (stopFlags & AM_SEEKING_ReturnTime)) *stop = ownStop;
    }
    first = false;
  }
  return answer;
}

HRESULT CGraphSeeking::SetRate(double rate) const {
  if (mTargets.empty()) return E_NOTIMPL;
  HRESULT answer = S_OK;
  for (const TComPtr<IMediaSeeking>& target : mTargets) {
    const HRESULT result = target->SetRate(rate);
    if (FAILED(result) && SUCCEEDED(answer)) answer = result;
  }
  return answer;
}

// Durations of 900 and 1000 give 1000, while current positions of 40 and 35 give 35. The value is
// written only once a target has answered, so it is untouched when all fail.
HRESULT CGraphSeeking::Gather(Reader read, bool largest, LONGLONG* value) const {
  if (!value) return E_POINTER;
  HRESULT failure = E_NOTIMPL;
  bool answered = false;
  for (const TComPtr<IMediaSeeking>& target : mTargets) {
    LONGLONG own = 0;
    const HRESULT result = (target.Get()->*read)(&own);
    if (FAILED(result)) {
      failure = result;
      continue;
    }
    *value = !answered ? own : largest ? std::max(*value, own) : std::min(*value, own);
    answered = true;
  }
  return answered ? S_OK : failure;
}
