#include "mfc/CWinApp.h"

#include <atomic>

#include "mfc/CWnd.h"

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

int CWinApp::Run() {
  m_nExitCode = RunMessageLoop();
  return ExitInstance();
}

int AfxWinMain() {
  CWinApp* app = AfxGetApp();
  if (!app) return -1;
  return app->InitInstance() ? app->Run() : app->ExitInstance();
}

int AfxMessageBox(LPCSTR text, UINT type, UINT) {
  CWinThread* thread = AfxGetThread();
  HWND owner = thread && thread->m_pMainWnd ? thread->m_pMainWnd->GetSafeHwnd() : nullptr;
  CWinApp* app = AfxGetApp();
  return MessageBoxA(owner, text, app && app->m_pszAppName ? app->m_pszAppName : nullptr, type);
}
