#pragma once
// The application: one object per program, the last target of a command's routing. AfxWinMain
// runs it: InitInstance, then Run (the backend's loop, with idle updates of the commands' user
// interface), then ExitInstance. Destroying the main window posts the quit that ends Run.
#include "mfc/CWinThread.h"
#include "mfc/MessageMap.h"
#include "win32/CommonDialogs.h"

class CWinApp : public CWinThread {
 public:
  // Becomes the program's application when there is none yet.
  explicit CWinApp(LPCSTR appName = nullptr);
  ~CWinApp() override;

  // The program's start (windows, settings); TRUE goes on to Run, FALSE ends the program, with
  // ExitInstance still called. The base does nothing and answers TRUE.
  virtual BOOL InitInstance() { return TRUE; }
  // The program's end; the exit code. The base answers the code of the quit that ended Run.
  virtual int ExitInstance() { return m_nExitCode; }
  // Runs the calling thread's loop until WM_QUIT, then ExitInstance; its answer.
  virtual int Run();

  // Names the maker's key the settings go under; the registry accessors of the program keep the
  // key themselves, so this only records it.
  void SetRegistryKey(LPCSTR key) { m_pszRegistryKey = key; }

  LPCSTR m_pszAppName;
  LPCSTR m_pszRegistryKey = nullptr;

 protected:
  // File / Exit (ID_APP_EXIT): the main window is closed as its close box closes it, so it
  // saves and asks what its close does, and the program ends when it goes.
  void OnAppExit();

  int m_nExitCode = 0;

  DECLARE_MESSAGE_MAP()
};

// The program's application object, or null.
CWinApp* AfxGetApp();

// Runs the program's application on the calling thread: InitInstance, then Run, or only
// ExitInstance when InitInstance failed. The exit code; -1 without an application.
int AfxWinMain();

// A message box owned by the calling thread's main window (none without one), captioned with the
// application's name; the button chosen.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
