#pragma once
// The class library's object for a thread that runs windows.
class CWnd;

class CWinThread {
 public:
  // Becomes the calling thread's object when the thread has none yet.
  CWinThread();
  CWinThread(const CWinThread&) = delete;
  CWinThread& operator=(const CWinThread&) = delete;
  virtual ~CWinThread();

  // The thread's main window; cleared when that window is destroyed.
  CWnd* m_pMainWnd = nullptr;
};

// The calling thread's object, or null.
CWinThread* AfxGetThread();
