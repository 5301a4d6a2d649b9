/*
 * Runs timers on the main window and passes their ticks on to listeners. Activate picks an id,
 * starts a system timer and enters the object in a static list. The system hands TimerProc nothing
 * but an id, so it searches that list for the owner. Deactivate takes the object out again, and
 * the destructor calls it so that no dead pointer stays listed.
 */
#include "uikit/CTimer.h"

#include "mfc/CWinThread.h"
#include "mfc/CWnd.h"

CPointerList CTimer::sTimerList;

namespace {

HWND MainWindow() {
  CWinThread* thread = AfxGetThread();
  return thread && thread->m_pMainWnd ? thread->m_pMainWnd->GetSafeHwnd() : nullptr;
}

}  // namespace

CTimer::~CTimer() { Deactivate(); }

bool CTimer::Activate(ULONG milliseconds) {
  HWND window = MainWindow();
  if (!window) return false;
  Deactivate();  // listed once, whatever the caller's state
  mTimerId = GetFreeTimerId();
  mHandle = SetTimer(window, mTimerId, milliseconds, &CTimer::TimerProc);
  if (!mHandle) return false;
  sTimerList.Add(this);
  return true;
}

void CTimer::Deactivate() {
  sTimerList.Remove(this);
  // Without a main window there is nothing to kill, since a window's timers end with it.
  if (mHandle)
    if (HWND window = MainWindow()) KillTimer(window, mHandle);
  mHandle = 0;
}

ULONG CTimer::GetFreeTimerId() {
  ULONG id = kFirstTimerId;
  for (int i = 0; i < sTimerList.GetItemCount(); ++i) {
    const auto* timer = static_cast<const CTimer*>(sTimerList.GetAt(i));
    // Yields one more than the highest listed id: if the ids in use reach kFirstTimerId + 2, the
    // result is kFirstTimerId + 3. Gaps below are not refilled.
    if (timer->mTimerId >= id) id = timer->mTimerId + 1;
  }
  return id;
}

void CTimer::OnTimer() { Broadcast(kTimerMessage, this, nullptr); }

void CTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  for (int i = 0; i < sTimerList.GetItemCount(); ++i) {
    auto* timer = static_cast<CTimer*>(sTimerList.GetAt(i));
    if (timer->mTimerId == id) {
      timer->OnTimer();  // the search is over: the listeners may deactivate it
      return;
    }
  }
}
