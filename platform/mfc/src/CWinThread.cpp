/*
 * Connects the thread's first CWinThread object to the message loop through a message filter and
 * an idle procedure. The static procedures get the object back from their context pointer and call
 * its virtual-style hooks. A later object on the same thread installs nothing, and destroying it
 * leaves the first one current.
 */
#include "mfc/CWinThread.h"

#include "mfc/CWnd.h"

namespace {
thread_local CWinThread* sCurrent = nullptr;
}

CWinThread::CWinThread() {
  if (sCurrent) return;
  sCurrent = this;
  mFiltering = AddMessageFilter(&CWinThread::FilterProc, this) != FALSE;
  SetIdleProc(&CWinThread::IdleProc, this);
}

CWinThread::~CWinThread() {
  if (mFiltering) RemoveMessageFilter(&CWinThread::FilterProc, this);
  if (sCurrent != this) return;
  SetIdleProc(nullptr, nullptr);
  sCurrent = nullptr;
}

BOOL CWinThread::IdleProc(LONG count, void* context) {
  return static_cast<CWinThread*>(context)->OnIdle(count);
}

BOOL CWinThread::FilterProc(LPMSG message, void* context) {
  return static_cast<CWinThread*>(context)->PreTranslateMessage(message);
}

BOOL CWinThread::PreTranslateMessage(MSG* message) {
  if (!message->hwnd) return FALSE;
  // Comes before the walk, which may consume the message.
  CWnd::FilterToolTipMessage(message);
  return CWnd::WalkPreTranslateTree(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr, message);
}

BOOL CWinThread::OnIdle(LONG count) {
  if (count <= 0 && m_pMainWnd && m_pMainWnd->GetSafeHwnd()) {
    m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
  }
  // Pointers from CWnd::FromHandle to temporary objects end here.
  if (count <= 0) CWnd::DeleteTempMap();
  return FALSE;
}

CWinThread* AfxGetThread() { return sCurrent; }
