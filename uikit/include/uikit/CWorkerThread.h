#pragma once
// One piece of work on a thread of its own. The work (ExecuteSelf) runs on that thread; its
// progress updates, its broadcasts and its end are handed to the UI thread through the hidden
// "Threads" window and run there, while the work waits for them.
#include <atomic>

#include "enginebase/CBroadcaster.h"
#include "win32/Thread.h"
#include "winkit/CWindowsProgressAction.h"

constexpr LONG kThreadStartedMessage = 2000000;   // first pointer: the worker
constexpr LONG kThreadFinishedMessage = 2000001;  // first pointer: the worker

class CWorkerThread : public CBroadcaster, public CWindowsProgressAction {
 public:
  // On the UI thread, like the destructor, Execute and Cancel.
  CWorkerThread();
  ~CWorkerThread() override;

  // Starts the timing and the work, and broadcasts kThreadStartedMessage. The end
  // (kThreadFinishedMessage) always follows on the UI thread, even when no thread could start;
  // the worker must live until then.
  void Execute(LONG param);
  LONG GetParam() const { return mParam; }

  // From the work: runs UpdateSelf on the UI thread and returns when it has run.
  void Update();
  // From the work: hands the end to the UI thread (FinishSelf there) and returns when it has run;
  // the worker may be gone by then. Without a dispatcher window nothing runs: the worker's own
  // thread never runs FinishSelf, so the worker stays running and its end is never heard.
  void Finish();
  // From the work: the worker broadcasts `code` on the UI thread with itself and null (the two
  // pointers are not passed on), and this returns when the broadcast is done.
  void IndirectBroadcast(LONG code, const void* p1, const void* p2);

  // The work polls IsCanceled and ends early on its own; Execute clears the flag.
  void Cancel() { mCanceled = true; }
  bool IsCanceled() const { return mCanceled; }
  bool IsRunning() const { return mThread != nullptr; }

  double GetProgress() override { return mProgress; }

 protected:
  friend class CWorkerThreadDispatcher;

  // The work, on the worker's thread; empty here.
  virtual void ExecuteSelf(LONG param) {}
  // On the UI thread: forgets the thread, broadcasts kThreadFinishedMessage, then deletes the
  // worker when auto-delete is on.
  virtual void FinishSelf();
  // On the UI thread, for each Update; empty here.
  virtual void UpdateSelf() {}

  // Written by the work, read by the UI thread.
  std::atomic<double> mProgress{0.0};
  // Off for a worker that belongs to another object.
  bool mAutoDelete = true;

 private:
  static DWORD ThreadRoutine(LPVOID worker);
  bool StartThread();
  void FinishLater();
  // Waits for the UI thread to handle it; false without a dispatcher.
  bool SendToDispatcher(UINT message, WPARAM wParam);
  LPARAM AsParam() { return reinterpret_cast<LPARAM>(this); }

  HANDLE mThread = nullptr;
  LONG mParam = 0;
  std::atomic<bool> mCanceled{false};
};
