#pragma once
// The event queue of a graph and the completion count of its renderers. Filters notify from
// their streaming threads; the application takes the events on its own thread and is told of each
// by a message posted to its notify window. Guarded by a lock of its own, never the graph's, so a
// notification cannot wait for a state change that waits for the notifying thread.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "dshow/Filters.h"
#include "win32/Types.h"

class CGraphEvents {
 public:
  CGraphEvents() = default;
  CGraphEvents(const CGraphEvents&) = delete;
  CGraphEvents& operator=(const CGraphEvents&) = delete;
  // Frees the parameters of the events nobody took.
  ~CGraphEvents();

  // A renderer's EC_COMPLETE (param 2: the filter) counts towards the graph's one EC_COMPLETE;
  // other filters' are dropped. Every other event is queued as it comes.
  void Notify(LONG code, LONG_PTR param1, LONG_PTR param2);
  // E_ABORT when none came within the time (negative: no limit).
  HRESULT GetEvent(LONG* code, LONG_PTR* param1, LONG_PTR* param2, LONG timeout);
  static HRESULT FreeEventParams(LONG code, LONG_PTR param1, LONG_PTR param2);
  // A null window stops the messages.
  void SetNotifyWindow(HWND window, UINT message, LONG_PTR instanceData);

  // A run starts (from stopped, or again after a seek) with these renderers: none has ended yet.
  // The filters are compared only, never called.
  void Start(const std::vector<IBaseFilter*>& renderers);
  // EC_COMPLETE is queued once all renderers have ended and the graph runs; with no renderer at
  // all, as soon as it runs.
  void SetRunning(bool running);
  // Nothing counts until the next start.
  void Stop();

 private:
  struct SEvent {
    LONG code;
    LONG_PTR param1;
    LONG_PTR param2;
  };
  struct SWindow {
    HWND window = nullptr;
    UINT message = 0;
    LONG_PTR instanceData = 0;
  };

  // Where the run is, as far as its completion goes (transitions in docs/dshow.md, "Events").
  enum class EState {
    kStopped,    // nothing counts
    kPaused,     // started: renderers' ends count, no completion is queued
    kRunning,    // started and running: the last renderer's end queues EC_COMPLETE
    kCompleted,  // EC_COMPLETE queued for this run
    kAborted,    // an abort was queued: this run never completes
  };

  // The lock is held.
  void Queue(const SEvent& event);
  void QueueCompletionIfDue();

  std::mutex mLock;
  std::condition_variable mQueued;
  std::deque<SEvent> mEvents;
  SWindow mWindow;
  std::vector<IBaseFilter*> mRenderers;
  std::vector<IBaseFilter*> mEnded;
  HRESULT mFirstFailure = S_OK;
  EState mState = EState::kStopped;
};
