/*
 * Turns filter notifications into a queue and reduces the renderers' separate ends to one
 * EC_COMPLETE for a run. Notify records the ends, and both it and SetRunning then check whether
 * completion is due, so whichever comes last, the final end or the change to running, completes
 * the run. Start has to come before SetRunning, which has no effect on a stopped graph. The queue,
 * the notify window and the run state share mLock.
 */
#include "CGraphEvents.h"

#include <algorithm>
#include <chrono>

#include "com/Variant.h"
#include "dshow/Events.h"
#include "win32/Message.h"

namespace {

bool Holds(const std::vector<IBaseFilter*>& filters, IBaseFilter* filter) {
  return std::find(filters.begin(), filters.end(), filter) != filters.end();
}

}  // namespace

CGraphEvents::~CGraphEvents() {
  for (const SEvent& event : mEvents) FreeEventParams(event.code, event.param1, event.param2);
}

void CGraphEvents::Notify(LONG code, LONG_PTR param1, LONG_PTR param2) {
  const std::lock_guard<std::mutex> locked(mLock);
  const bool started = mState == EState::kPaused || mState == EState::kRunning;
  if (started && (code == EC_ERRORABORT || code == EC_ERRORABORTEX || code == EC_USERABORT)) mState = EState::kAborted;
  if (code != EC_COMPLETE) return Queue({code, param1, param2});
  auto* filter = reinterpret_cast<IBaseFilter*>(param2);
  // An end counts once for each renderer. With two renderers, a second report from the same one
  // would otherwise complete the run while the other still plays.
  if (!started || !Holds(mRenderers, filter) || Holds(mEnded, filter)) return;
  mEnded.push_back(filter);
  // The first failed end becomes the result of the whole run: ends of E_FAIL and then S_OK queue
  // one EC_COMPLETE carrying E_FAIL.
  if (FAILED(param1) && SUCCEEDED(mFirstFailure)) mFirstFailure = static_cast<HRESULT>(param1);
  QueueCompletionIfDue();
}

HRESULT CGraphEvents::GetEvent(LONG* code, LONG_PTR* param1, LONG_PTR* param2, LONG timeout) {
  if (!code || !param1 || !param2) return E_POINTER;
  std::unique_lock<std::mutex> locked(mLock);
  const auto ready = [this] { return !mEvents.empty(); };
  // A timeout of 0 only polls. The predicate also covers events queued before the wait and
  // spurious wakeups.
  if (timeout < 0)
    mQueued.wait(locked, ready);
  else
    mQueued.wait_for(locked, std::chrono::milliseconds(timeout), ready);
  if (mEvents.empty()) return E_ABORT;
  // Copied because pop_front destroys the element. The parameters now belong to the caller, who
  // passes them to FreeEventParams; the destructor no longer sees them.
  const SEvent event = mEvents.front();
  mEvents.pop_front();
  *code = event.code;
  *param1 = event.param1;
  *param2 = event.param2;
  return S_OK;
}

HRESULT CGraphEvents::FreeEventParams(LONG code, LONG_PTR, LONG_PTR param2) {
  if (code == EC_ERRORABORTEX) SysFreeString(reinterpret_cast<BSTR>(param2));
  return S_OK;
}

void CGraphEvents::SetNotifyWindow(HWND window, UINT message, LONG_PTR instanceData) {
  const std::lock_guard<std::mutex> locked(mLock);
  mWindow = {window, message, instanceData};
}

void CGraphEvents::Start(const std::vector<IBaseFilter*>& renderers) {
  const std::lock_guard<std::mutex> locked(mLock);
  // Events of an earlier run stay in the queue; only the completion count starts afresh.
  mRenderers = renderers;
  mEnded.clear();
  mFirstFailure = S_OK;
  mState = EState::kPaused;
}

void CGraphEvents::SetRunning(bool running) {
  const std::lock_guard<std::mutex> locked(mLock);
  // A completed or aborted run stays so through pauses; a stopped one has not started.
  if (mState != EState::kPaused && mState != EState::kRunning) return;
  mState = running ? EState::kRunning : EState::kPaused;
  QueueCompletionIfDue();
}

void CGraphEvents::Stop() {
  const std::lock_guard<std::mutex> locked(mLock);
  mState = EState::kStopped;
  mRenderers.clear();
  mEnded.clear();
}

// The message is posted before the event can be taken, so a window never misses one.
void CGraphEvents::Queue(const SEvent& event) {
  mEvents.push_back(event);
  mQueued.notify_all();
  if (mWindow.window) PostMessage(mWindow.window, mWindow.message, 0, mWindow.instanceData);
}

void CGraphEvents::QueueCompletionIfDue() {
  // An aborted run is never reported as complete: the abort is its end.
  if (mState != EState::kRunning || mEnded.size() < mRenderers.size()) return;
  // Leaving kRunning first means that later pauses and runs cannot queue a second completion.
  mState = EState::kCompleted;
  Queue({EC_COMPLETE, mFirstFailure, 0});
}
