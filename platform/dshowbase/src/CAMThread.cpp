/*
 * Hands DWORD requests to one worker thread, one at a time, and returns its answer to the caller.
 * CallWorker stores a request and sleeps until the worker, which picks it up through GetRequest or
 * CheckRequest, calls Reply. The request, the result and both flags change under mMutex, with
 * mChanged waking either side.
 */
#include "dshowbase/CAMThread.h"

#include <chrono>

#include "com/HResult.h"
#include "win32/Thread.h"

CAMThread::CAMThread(HRESULT*) {}

CAMThread::~CAMThread() { Close(); }

DWORD CAMThread::InitialThreadProc(LPVOID thread) { return static_cast<CAMThread*>(thread)->ThreadProc(); }

BOOL CAMThread::Create() {
  const CAutoLock lock(&m_AccessLock);
  if (ThreadExists()) return FALSE;
  mThread = CreateThread(nullptr, 0, &CAMThread::InitialThreadProc, this, 0, nullptr);
  return ThreadExists();
}

DWORD CAMThread::CallWorker(DWORD request) {
  // Held until the reply arrives, so a second caller queues here and cannot overwrite a request
  // still being answered.
  const CAutoLock lock(&m_AccessLock);
  if (!ThreadExists()) return static_cast<DWORD>(E_FAIL);
  std::unique_lock guard(mMutex);
  mRequest = request;
  mReplied = false;
  mPending = true;
  mChanged.notify_all();
  mChanged.wait(guard, [this] { return mReplied; });
  return mResult;
}

void CAMThread::Close() {
  if (!mThread) return;
  // Nothing here asks the worker to return: it must already be leaving ThreadProc, or this waits
  // for ever.
  WaitForSingleObject(mThread, INFINITE);
  CloseHandle(mThread);
  mThread = nullptr;
}

DWORD CAMThread::GetRequest() {
  std::unique_lock guard(mMutex);
  // Taking a request leaves it pending; until Reply clears the flag, another call returns the same
  // one.
  mChanged.wait(guard, [this] { return mPending.load(); });
  return mRequest;
}

BOOL CAMThread::CheckRequest(DWORD* request) {
  if (!mPending.load(std::memory_order_acquire)) return FALSE;
  if (request) {
    const std::lock_guard guard(mMutex);
    *request = mRequest;
  }
  return TRUE;
}

BOOL CAMThread::WaitForRequest(DWORD milliseconds) {
  std::unique_lock guard(mMutex);
  return mChanged.wait_for(guard, std::chrono::milliseconds(milliseconds), [this] { return mPending.load(); });
}

void CAMThread::Reply(DWORD result) {
  const std::lock_guard guard(mMutex);
  mResult = result;
  mPending = false;
  mReplied = true;
  mChanged.notify_all();
}
