#include "uikit/CWorkerThread.h"

#include "uikit/CWorkerThreadDispatcher.h"

CWorkerThread::CWorkerThread() { CWorkerThreadDispatcher::Join(); }

CWorkerThread::~CWorkerThread() { CWorkerThreadDispatcher::Leave(); }

void CWorkerThread::Execute(LONG param) {
  StartProgress();
  mCanceled = false;
  mParam = param;
  const bool started = StartThread();
  Broadcast(kThreadStartedMessage, this, nullptr);
  if (!started) FinishLater();
}

// Without the dispatcher the work could hand nothing back to the UI thread: it does not start.
bool CWorkerThread::StartThread() {
  if (!CWorkerThreadDispatcher::GetWindow()) return false;
  // Suspended, so that the handle is stored before the work can run.
  HANDLE thread = CreateThread(nullptr, 0, &ThreadRoutine, this, CREATE_SUSPENDED, nullptr);
  if (!thread) return false;
  mThread = thread;
  ResumeThread(thread);
  return true;
}

// Work that never started ends as any work does: on the UI thread, after Execute has returned,
// so that the caller can first set up whatever waits for the end.
void CWorkerThread::FinishLater() {
  HWND window = CWorkerThreadDispatcher::GetWindow();
  if (!window || !PostMessage(window, WM_THREAD_FINISH, 0, AsParam())) FinishSelf();
}

DWORD CWorkerThread::ThreadRoutine(LPVOID worker) {
  auto* self = static_cast<CWorkerThread*>(worker);
  self->ExecuteSelf(self->GetParam());
  self->Finish();  // the worker may be gone now
  return 0;
}

bool CWorkerThread::SendToDispatcher(UINT message, WPARAM wParam) {
  HWND window = CWorkerThreadDispatcher::GetWindow();
  if (!window) return false;
  SendMessage(window, message, wParam, AsParam());
  return true;
}

void CWorkerThread::Update() { SendToDispatcher(WM_THREAD_UPDATE, 0); }

// Without the dispatcher the end cannot reach the UI thread, and run here it would broadcast to the
// UI's listeners and delete the worker behind the UI thread's back: it is dropped instead.
void CWorkerThread::Finish() { SendToDispatcher(WM_THREAD_FINISH, 0); }

void CWorkerThread::IndirectBroadcast(LONG code, const void*, const void*) {
  SendToDispatcher(WM_THREAD_BROADCAST, static_cast<WPARAM>(code));
}

void CWorkerThread::FinishSelf() {
  if (mThread) CloseHandle(mThread);  // the thread runs on to its end detached
  mThread = nullptr;
  Broadcast(kThreadFinishedMessage, this, nullptr);
  if (mAutoDelete) delete this;
}
