// Running, pausing and stopping the filters, and the reference clock.
#include <chrono>

#include "CFilterGraph.h"
#include "CSystemClock.h"
#include "DShowLog.h"
#include "dshow/Errors.h"

namespace {

// Stream time 0 is due this long after a run starts, so the filters are ready for it.
constexpr REFERENCE_TIME kRunLatency = kUnitsPerSecond / 100;

// Plain pointers without references of their own; the graph's list keeps the filters during a run,
// because RemoveFilter refuses until the graph is stopped.
std::vector<IBaseFilter*> Pointers(const std::vector<TComPtr<IBaseFilter>>& filters) {
  std::vector<IBaseFilter*> pointers;
  for (const TComPtr<IBaseFilter>& filter : filters) pointers.push_back(filter.Get());
  return pointers;
}

// What is left of a time-out in milliseconds (INFINITE stays so).
DWORD Remaining(DWORD timeout, std::chrono::steady_clock::time_point start) {
  // The time-out covers all filters together: with 500 ms given and 200 ms spent on the first
  // ones, the next gets 300 ms. Once it has run out, the rest are still asked, with 0.
  if (timeout == INFINITE) return INFINITE;
  const auto passed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  return passed >= timeout ? 0 : timeout - static_cast<DWORD>(passed);
}

REFERENCE_TIME ClockTime(IReferenceClock* clock) {
  REFERENCE_TIME now = 0;
  return clock && SUCCEEDED(clock->GetTime(&now)) ? now : 0;
}

}  // namespace

HRESULT CFilterGraph::Run() {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  return ChangeState(State_Running, nullptr);
}

HRESULT CFilterGraph::Run(REFERENCE_TIME start) {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  return ChangeState(State_Running, &start);
}

HRESULT CFilterGraph::Pause() {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  return ChangeState(State_Paused, nullptr);
}

HRESULT CFilterGraph::Stop() {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  return ChangeState(State_Stopped, nullptr);
}

HRESULT CFilterGraph::GetClassID(CLSID* classId) {
  if (!classId) return E_POINTER;
  *classId = CLSID_FilterGraph;
  return S_OK;
}

HRESULT CFilterGraph::GetState(LONG timeout, OAFilterState* state) {
  if (!state) return E_POINTER;
  FILTER_STATE filterState = State_Stopped;
  // A negative time-out means no limit; INFINITE arrives here as -1.
  const HRESULT result = GetState(timeout < 0 ? INFINITE : static_cast<DWORD>(timeout), &filterState);
  *state = filterState;
  return result;
}

HRESULT CFilterGraph::GetState(DWORD timeout, FILTER_STATE* state) {
  if (!state) return E_POINTER;
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  *state = mState;
  const auto start = std::chrono::steady_clock::now();
  bool intermediate = false, cantCue = false;
  for (const TComPtr<IBaseFilter>& filter : mFilters.DownstreamFirst()) {
    FILTER_STATE filterState = State_Stopped;
    const HRESULT result = filter->GetState(Remaining(timeout, start), &filterState);
    if (FAILED(result)) return result;
    intermediate |= result == VFW_S_STATE_INTERMEDIATE;
    cantCue |= result == VFW_S_CANT_CUE;
  }
  // A filter still in transition outranks one that cannot cue, as the graph has not settled until
  // it is done.
  return intermediate ? VFW_S_STATE_INTERMEDIATE : cantCue ? VFW_S_CANT_CUE : S_OK;
}

HRESULT CFilterGraph::SetSyncSource(IReferenceClock* clock) {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  // The filters' stream times are of the clock they started with.
  if (mState != State_Stopped) return kDShowLog.Refuse(VFW_E_NOT_STOPPED, "SetSyncSource", "the graph is not stopped");
  mClock = TComPtr<IReferenceClock>(clock);
  // Set even for a null clock: the caller then wants none, and PrepareStart must not choose one.
  mClockSetByCaller = true;
  DistributeClock();
  return S_OK;
}

// A stopped graph on its way to running is paused first, and goes on to RunFilters even when the
// pause gave S_FALSE, without waiting for data. Asking for the current state does nothing, so a
// start time passed to a running graph is not applied.
HRESULT CFilterGraph::ChangeState(FILTER_STATE target, const REFERENCE_TIME* start) {
  if (target == mState) return S_OK;
  if (target == State_Stopped) return StopFilters();
  if (mState == State_Stopped) {
    PrepareStart();
    const HRESULT paused = PauseFilters();
    if (FAILED(paused) || target == State_Paused) return paused;
  } else if (target == State_Paused) {
    // Stream time is clock time less mStart. A pause before stream time 0 gives a negative value,
    // which StreamStart treats like no earlier run.
    mPausedAt = ClockTime(mClock.Get()) - mStart;
    mEvents.SetRunning(false);
    return PauseFilters();
  }
  return RunFilters(start);
}

HRESULT CFilterGraph::PauseFilters() {
  bool ready = true;
  // Renderers come first, so that a filter is ready to take data before those upstream start to
  // send it.
  for (const TComPtr<IBaseFilter>& filter : mFilters.DownstreamFirst()) {
    const HRESULT result = filter->Pause();
    if (FAILED(result)) {
      StopFilters();
      return kDShowLog.Refuse(result, "Pause", "a filter refused to pause; every filter is stopped");
    }
    ready &= result != S_FALSE;
  }
  mState = State_Paused;
  return ready ? S_OK : S_FALSE;
}

HRESULT CFilterGraph::RunFilters(const REFERENCE_TIME* start) {
  // StreamStart reads mPausedAt, so the field is cleared only afterwards.
  mStart = start ? *start : StreamStart();
  mPausedAt = -1;
  bool ready = true;
  for (const TComPtr<IBaseFilter>& filter : mFilters.DownstreamFirst()) {
    const HRESULT result = filter->Run(mStart);
    if (FAILED(result)) {
      StopFilters();
      return kDShowLog.Refuse(result, "Run", "a filter refused to run; every filter is stopped");
    }
    ready &= result != S_FALSE;
  }
  mState = State_Running;
  mEvents.SetRunning(true);
  return ready ? S_OK : S_FALSE;
}

HRESULT CFilterGraph::StopFilters() {
  mEvents.Stop();
  HRESULT answer = S_OK;
  // A filter that fails does not end the loop: the rest must stop too, and the first failure
  // becomes the answer. The state is State_Stopped in either case.
  for (const TComPtr<IBaseFilter>& filter : mFilters.DownstreamFirst()) {
    const HRESULT result = filter->Stop();
    if (FAILED(result) && SUCCEEDED(answer)) answer = result;
  }
  mState = State_Stopped;
  mPausedAt = -1;
  return answer;
}

// Runs while the filters are still stopped, so that they have their clock before the first of them
// pauses.
void CFilterGraph::PrepareStart() {
  if (!mClockSetByCaller) ChooseDefaultClock();
  DistributeClock();
  mEvents.Start(Pointers(mFilters.Renderers()));
}

void CFilterGraph::ChooseDefaultClock() {
  for (const TComPtr<IBaseFilter>& renderer : mFilters.Renderers()) {
    if (TComPtr<IReferenceClock> clock = QueryAs<IReferenceClock>(renderer.Get(), IID_IReferenceClock)) {
      mClock = clock;
      return;
    }
  }
  // Made once and kept for later starts. If it cannot be allocated, mClock is null and the graph
  // runs without a clock.
  if (!mSystemClock) mSystemClock = TComPtr<IReferenceClock>::Adopt(new (std::nothrow) CSystemClock);
  mClock = mSystemClock;
}

void CFilterGraph::ForgetClock() {
  mClock = nullptr;
  // Drops a choice made by the caller too, or PrepareStart would go on with no clock at all.
  mClockSetByCaller = false;
}

void CFilterGraph::DistributeClock() {
  for (const TComPtr<IBaseFilter>& filter : mFilters.InJoinOrder()) filter->SetSyncSource(mClock.Get());
}

REFERENCE_TIME CFilterGraph::StreamStart() {
  if (!mClock) return 0;
  const REFERENCE_TIME now = ClockTime(mClock.Get()) + kRunLatency;
  // Moves the start back by the stream time already played. With the clock at 9000 ms, a latency
  // of 10 ms and a pause at stream time 5000 ms, the start is 4010 ms, so at clock time 9010 ms
  // the stream goes on at 5000. Without a pause the start is 9010 ms.
  return mPausedAt >= 0 ? now - mPausedAt : now;
}
