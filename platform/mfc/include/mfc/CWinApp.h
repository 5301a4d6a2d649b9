#pragma once
// The application: one object per program, the last target of a command's routing.
#include "mfc/CWinThread.h"
#include "win32/CommonDialogs.h"

class CWinApp : public CWinThread {
 public:
  // Becomes the program's application when there is none yet.
  explicit CWinApp(LPCSTR appName = nullptr);
  ~CWinApp() override;

  LPCSTR m_pszAppName;
};

// The program's application object, or null.
CWinApp* AfxGetApp();

// A message box owned by the calling thread's main window (none without one), captioned with the
// application's name; the button chosen.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
