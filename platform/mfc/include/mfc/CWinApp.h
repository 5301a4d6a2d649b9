#pragma once
// The application: one object per program, the last target of a command's routing.
#include "mfc/CWinThread.h"

class CWinApp : public CWinThread {
 public:
  // Becomes the program's application when there is none yet.
  explicit CWinApp(LPCSTR appName = nullptr);
  ~CWinApp() override;

  LPCSTR m_pszAppName;
};

// The program's application object, or null.
CWinApp* AfxGetApp();
