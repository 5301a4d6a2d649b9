#include "mfc/CWinApp.h"

#include <atomic>

#include "mfc/CWnd.h"
#include "mfc/StandardIds.h"

namespace {
std::atomic<CWinApp*> sApp{nullptr};
}

CWinApp::CWinApp(LPCSTR appName) : m_pszAppName(appName) {
  CWinApp* none = nullptr;
  sApp.compare_exchange_strong(none, this);
}

CWinApp::~CWinApp() {
  CWinApp* self = this;
  sApp.compare_exchange_strong(self, nullptr);
}

CWinApp* AfxGetApp() { return sApp.load(); }

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

void CWinApp::OnAppExit() {
  if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

int CWinApp::Run() {
  m_nExitCode = RunMessageLoop();
  return ExitInstance();
}

int AfxWinMain() {
  CWinApp* app = AfxGetApp();
  if (!app) return -1;
  return app->InitInstance() ? app->Run() : app->ExitInstance();
}

namespace {
// The window a box belongs to: the main window, or the window the user works in above it (a
// modal dialog the main window waits on), so the box never shows under the window that asked.
HWND MessageBoxOwner(HWND main) {
  HWND active = GetForegroundWindow();
  if (!main || !active || active == main || !IsWindowEnabled(active)) return main;
  for (HWND owner = GetWindow(active, GW_OWNER); owner; owner = GetWindow(owner, GW_OWNER))
    if (owner == main) return active;
  return main;
}
}  // namespace

int AfxMessageBox(LPCSTR text, UINT type, UINT) {
  CWinThread* thread = AfxGetThread();
  HWND owner = MessageBoxOwner(thread && thread->m_pMainWnd ? thread->m_pMainWnd->GetSafeHwnd() : nullptr);
  CWinApp* app = AfxGetApp();
  return MessageBoxA(owner, text, app && app->m_pszAppName ? app->m_pszAppName : nullptr, type);
}
