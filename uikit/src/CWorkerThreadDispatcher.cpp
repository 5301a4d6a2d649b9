/*
 * Carries calls from worker threads over to the thread that owns this window. A worker's message
 * holds its own pointer in LPARAM, and the handler calls that worker back, so UpdateSelf,
 * FinishSelf and the broadcasts run on the window's thread. The first worker creates the window
 * and the last one closes it.
 */
#include "uikit/CWorkerThreadDispatcher.h"

#include "uikit/CWorkerThread.h"

namespace {

CWorkerThread* WorkerOf(LPARAM worker) { return reinterpret_cast<CWorkerThread*>(worker); }

}  // namespace

// Atomic because worker threads read it while the UI thread may clear it. The count below is a
// plain int, so workers must be created and destroyed on one thread.
std::atomic<HWND> CWorkerThreadDispatcher::sWindow{nullptr};
int CWorkerThreadDispatcher::sWorkers = 0;

BEGIN_MESSAGE_MAP(CWorkerThreadDispatcher, CFrameWnd)
ON_MESSAGE(WM_THREAD_UPDATE, &CWorkerThreadDispatcher::OnThreadUpdate)
ON_MESSAGE(WM_DISPATCHER_CLOSE, &CWorkerThreadDispatcher::OnDispatcherClose)
ON_MESSAGE(WM_THREAD_FINISH, &CWorkerThreadDispatcher::OnThreadFinish)
ON_MESSAGE(WM_THREAD_BROADCAST, &CWorkerThreadDispatcher::OnThreadBroadcast)
END_MESSAGE_MAP()

void CWorkerThreadDispatcher::Join() {
  // Only the step from 0 to 1 creates a window. If that fails, later workers do not try again
  // until the count has been back to 0.
  if (sWorkers++ > 0) return;
  auto* dispatcher = new CWorkerThreadDispatcher;
  if (dispatcher->Create(nullptr, "Threads", WS_POPUP | WS_BORDER | WS_SYSMENU, RECT{0, 0, 20, 20}))
    sWindow = dispatcher->m_hWnd;
  else
    delete dispatcher;  // the frame accepts every creation, so it failed before any window
}

void CWorkerThreadDispatcher::Leave() {
  if (--sWorkers > 0) return;
  // The exchange empties sWindow before the window closes, so a worker that asks from now on finds
  // none. The close is sent as a message because a window can be destroyed only by its own thread.
  if (HWND window = sWindow.exchange(nullptr)) ::SendMessage(window, WM_DISPATCHER_CLOSE, 0, 0);
}

LRESULT CWorkerThreadDispatcher::OnThreadUpdate(WPARAM, LPARAM worker) {
  if (CWorkerThread* thread = WorkerOf(worker)) thread->UpdateSelf();
  return 0;
}

// The end may delete the last worker, and with it this window: nothing of it is touched after.
LRESULT CWorkerThreadDispatcher::OnThreadFinish(WPARAM, LPARAM worker) {
  if (CWorkerThread* thread = WorkerOf(worker)) thread->FinishSelf();
  return 0;
}

LRESULT CWorkerThreadDispatcher::OnThreadBroadcast(WPARAM code, LPARAM worker) {
  if (CWorkerThread* thread = WorkerOf(worker))
    thread->Broadcast(static_cast<LONG>(code), thread, nullptr);
  return 0;
}

LRESULT CWorkerThreadDispatcher::OnDispatcherClose(WPARAM, LPARAM) {
  DestroyWindow();
  return 0;
}
