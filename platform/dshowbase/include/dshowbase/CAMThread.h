#pragma once
// A worker thread driven by commands: the caller's CallWorker waits until the worker has taken
// the request and answered it with Reply. CheckRequest only looks (cheaply, for a streaming loop
// that asks once per sample): the request stays pending until the worker replies to it.
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "dshowbase/CCritSec.h"
#include "com/HResult.h"

class CAMThread {
 public:
  explicit CAMThread(HRESULT* phr = nullptr);
  CAMThread(const CAMThread&) = delete;
  CAMThread& operator=(const CAMThread&) = delete;
  // Waits for the thread to end (see Close).
  virtual ~CAMThread();

  // Starts ThreadProc on a new thread; FALSE when one exists already or none can be had.
  BOOL Create();
  // Hands the worker a request and returns its reply; E_FAIL (as a DWORD) without a thread.
  // Callers are served one at a time.
  DWORD CallWorker(DWORD request);
  // Waits until ThreadProc has returned, then forgets the thread.
  void Close();
  BOOL ThreadExists() const { return mThread != nullptr; }

  // Worker side: waits for a request.
  DWORD GetRequest();
  // TRUE with the request when one is pending; it stays pending.
  BOOL CheckRequest(DWORD* request);
  // Waits up to `milliseconds` for a request: TRUE when one is pending (it stays pending).
  BOOL WaitForRequest(DWORD milliseconds);
  // Answers the pending request and lets its caller go.
  void Reply(DWORD result);

  CCritSec m_AccessLock;  // serialises the callers
  CCritSec m_WorkerLock;  // for the worker's own data

 protected:
  virtual DWORD ThreadProc() = 0;

 private:
  static DWORD InitialThreadProc(LPVOID thread);

  std::mutex mMutex;
  std::condition_variable mChanged;
  std::atomic<bool> mPending{false};
  bool mReplied = false;
  DWORD mRequest = 0;
  DWORD mResult = 0;
  HANDLE mThread = nullptr;
};
