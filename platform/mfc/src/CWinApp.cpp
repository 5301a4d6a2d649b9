#include "mfc/CWinApp.h"

#include <atomic>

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
