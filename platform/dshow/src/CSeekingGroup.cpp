/*
 * Lets a set of seeking interfaces be used as one, with media time as its single format. Add
 * collects the targets, each held by a reference until the destructor, and the remaining calls ask
 * them in the order they were added. Reads merge the answers, while SetPositions and SetRate go to
 * every target and merge the results through Combined. A target answering E_NOTIMPL is treated as
 * absent, so E_NOTIMPL comes back when nobody can answer. There is no lock here.
 */
#include "dshow/CSeekingGroup.h"

#include <algorithm>

namespace {

// The answer so far with one more target's: the first failure wins over successes; E_NOTIMPL
// stands only until a target answers.
HRESULT Combined(HRESULT answer, HRESULT result) {
  // Callers drop E_NOTIMPL results beforehand, so this value only means that no target has
  // answered yet. S_OK, E_FAIL and S_OK in turn leave E_FAIL.
  if (answer == E_NOTIMPL) return result;
  return SUCCEEDED(answer) && FAILED(result) ? result : answer;
}

}  // namespace

CSeekingGroup::~CSeekingGroup() {
  for (IMediaSeeking* target : mTargets) target->Release();
}

void CSeekingGroup::Add(IMediaSeeking* target) {
  // The pins of one splitter answer with one seeking object: it is sought once.
  if (!target || std::find(mTargets.begin(), mTargets.end(), target) != mTargets.end()) return;
  // Balanced by the Release in the destructor; a duplicate returns above without taking a
  // reference.
  target->AddRef();
  mTargets.push_back(target);
}

HRESULT CSeekingGroup::GetCapabilities(DWORD* capabilities) const {
  if (!capabilities) return E_POINTER;
  DWORD common = ~DWORD(0);
  bool answered = false;
  for (IMediaSeeking* target : mTargets) {
    DWORD own = 0;
    const HRESULT result = target->GetCapabilities(&own);
    if (result == E_NOTIMPL) continue;
    // A real failure counts as no capabilities and clears the common set, unlike E_NOTIMPL, which
    // is skipped and leaves it alone.
    common &= SUCCEEDED(result) ? own : 0;
    answered = true;
  }
  if (!answered) return E_NOTIMPL;
  *capabilities = common;
  return S_OK;
}

HRESULT CSeekingGroup::CheckCapabilities(DWORD* capabilities) const {
  if (!capabilities) return E_POINTER;
  DWORD available = 0;
  if (const HRESULT result = GetCapabilities(&available); FAILED(result)) return result;
  const DWORD asked = *capabilities;
  *capabilities = asked & available;
  // Asking for 011 when 001 is available hands back 001 and S_FALSE; when only 100 is available it
  // hands back 0 and E_FAIL. Asking for nothing is S_OK.
  return *capabilities == asked ? S_OK : *capabilities ? S_FALSE : E_FAIL;
}

HRESULT CSeekingGroup::IsFormatSupported(const GUID* format) {
  if (!format) return E_POINTER;
  return *format == TIME_FORMAT_MEDIA_TIME ? S_OK : S_FALSE;
}

HRESULT CSeekingGroup::QueryPreferredFormat(GUID* format) {
  if (!format) return E_POINTER;
  *format = TIME_FORMAT_MEDIA_TIME;
  return S_OK;
}

HRESULT CSeekingGroup::SetTimeFormat(const GUID* format) {
  const HRESULT mediaTime = IsFormatSupported(format);
  // S_FALSE is a success code, so passing it on would tell the caller that an unsupported format
  // had been set. E_POINTER for a null format passes through.
  return mediaTime == S_FALSE ? E_INVALIDARG : mediaTime;
}

HRESULT CSeekingGroup::ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat, LONGLONG source,
                                         const GUID* sourceFormat) {
  if (!target) return E_POINTER;
  // A null format is accepted on either side and taken as media time. With one format there is
  // nothing to compute, and the time is copied unchanged.
  if ((targetFormat && IsFormatSupported(targetFormat) != S_OK) ||
      (sourceFormat && IsFormatSupported(sourceFormat) != S_OK))
    return E_INVALIDARG;
  *target = source;
  return S_OK;
}

HRESULT CSeekingGroup::GetPositions(LONGLONG* current, LONGLONG* stop) const {
  // Null skips that half. Both halves are asked even if the first fails, so stop may be filled in
  // although the call returns current's failure.
  const HRESULT currentResult = current ? GetCurrentPosition(current) : S_OK;
  const HRESULT stopResult = stop ? GetStopPosition(stop) : S_OK;
  return FAILED(currentResult) ? currentResult : stopResult;
}

HRESULT CSeekingGroup::GetRate(double* rate) const {
  if (!rate) return E_POINTER;
  HRESULT failure = E_NOTIMPL;
  for (IMediaSeeking* target : mTargets) {
    // The first target that succeeds decides, and the others are not asked; its success code is
    // passed on as it is.
    const HRESULT result = target->GetRate(rate);
    if (SUCCEEDED(result)) return result;
    failure = result;
  }
  return failure;
}

HRESULT CSeekingGroup::GetDuration(LONGLONG* duration) const {
  return Gather(&IMediaSeeking::GetDuration, true, duration);
}

HRESULT CSeekingGroup::GetStopPosition(LONGLONG* stop) const {
  return Gather(&IMediaSeeking::GetStopPosition, true, stop);
}

HRESULT CSeekingGroup::GetCurrentPosition(LONGLONG* current) const {
  return Gather(&IMediaSeeking::GetCurrentPosition, false, current);
}

HRESULT CSeekingGroup::GetPreroll(LONGLONG* preroll) const {
  return Gather(&IMediaSeeking::GetPreroll, true, preroll);
}

// The latest start and the earliest end are kept, so 0 to 100 and 20 to 80 give 20 to 80. Targets
// that fail do not narrow the span.
HRESULT CSeekingGroup::GetAvailable(LONGLONG* earliest, LONGLONG* latest) const {
  if (mTargets.empty()) return E_NOTIMPL;
  HRESULT failure = E_NOTIMPL;
  bool answered = false;
  LONGLONG from = 0, to = 0;
  for (IMediaSeeking* target : mTargets) {
    LONGLONG ownFrom = 0, ownTo = 0;
    const HRESULT result = target->GetAvailable(&ownFrom, &ownTo);
    if (FAILED(result)) {
      failure = result;
      continue;
    }
    // The first answer replaces the initial zeros, which would otherwise pin the end at 0.
    from = answered ? std::max(from, ownFrom) : ownFrom;
    to = answered ? std::min(to, ownTo) : ownTo;
    answered = true;
  }
  if (!answered) return failure;
  if (earliest) *earliest = from;
  if (latest) *latest = to;
  return S_OK;
}

HRESULT CSeekingGroup::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) const {
  HRESULT answer = E_NOTIMPL;
  bool taken = false;
  for (IMediaSeeking* target : mTargets) {
    // Targets may write the reached times into these, so each starts from copies of the request.
    LONGLONG ownCurrent = current ? *current : 0, ownStop = stop ? *stop : 0;
    const HRESULT result =
        target->SetPositions(current ? &ownCurrent : nullptr, currentFlags, stop ? &ownStop : nullptr, stopFlags);
    // A target that cannot seek does not fail a seek that the others make.
    if (result == E_NOTIMPL) continue;
    answer = Combined(answer, result);
    // The times come from the first target that succeeds, even if earlier ones failed. Writing
    // *current here also changes what later targets are asked for: with AM_SEEKING_ReturnTime they
    // receive the time this one reached.
    if (SUCCEEDED(result) && !taken) {
      if (current && (currentFlags & AM_SEEKING_ReturnTime)) *current = ownCurrent;
      if (stop && (stopFlags & AM_SEEKING_ReturnTime)) *stop = ownStop;
      taken = true;
    }
  }
  return answer;
}

HRESULT CSeekingGroup::SetRate(double rate) const {
  HRESULT answer = E_NOTIMPL;
  for (IMediaSeeking* target : mTargets) {
    const HRESULT result = target->SetRate(rate);
    // One target that cannot change its rate does not spoil the answer of those that can; a real
    // failure does, though the rest are still set.
    if (result != E_NOTIMPL) answer = Combined(answer, result);
  }
  return answer;
}

// Here any failure, not just E_NOTIMPL, only excludes that target. Stop positions of 500 and 700
// give 700 with largest set, and 500 without it. If none answers, value keeps its old content and
// the last failure is returned.
HRESULT CSeekingGroup::Gather(Reader read, bool largest, LONGLONG* value) const {
  if (!value) return E_POINTER;
  HRESULT failure = E_NOTIMPL;
  bool answered = false;
  for (IMediaSeeking* target : mTargets) {
    LONGLONG own = 0;
    const HRESULT result = (target->*read)(&own);
    if (FAILED(result)) {
      failure = result;
      continue;
    }
    *value = !answered ? own : largest ? std::max(*value, own) : std::min(*value, own);
    answered = true;
  }
  return answered ? S_OK : failure;
}
