#pragma once
// The class library's object for a thread that runs windows. While it lives, every message the
// thread's pumps take passes its PreTranslateMessage first (the pump's message filter), and the
// thread's loops call its OnIdle whenever their queue has run empty.
#include "mfc/CCmdTarget.h"

class CWnd;

class CWinThread : public CCmdTarget {
 public:
  // Becomes the calling thread's object when the thread has none yet.
  CWinThread();
  ~CWinThread() override;

  // Shows the tooltips of windows that enabled them (CWnd::FilterToolTipMessage), then offers
  // the message to its window and that window's ancestors up to the main window
  // (CWnd::PreTranslateMessage); TRUE keeps it from being dispatched.
  virtual BOOL PreTranslateMessage(MSG* message);
  // Idle work after the queue ran empty; `count` counts the calls since the last message. The
  // first call updates the user interface of the main window's commands (WM_IDLEUPDATECMDUI to
  // it and its descendants) and deletes the temporary window objects (CWnd::FromHandle). TRUE
  // asks for another call.
  virtual BOOL OnIdle(LONG count);

  // The thread's main window; cleared when that window is destroyed.
  CWnd* m_pMainWnd = nullptr;

 private:
  static BOOL FilterProc(LPMSG message, void* context);
  static BOOL IdleProc(LONG count, void* context);
  bool mFiltering = false;
};

// The calling thread's object, or null.
CWinThread* AfxGetThread();
