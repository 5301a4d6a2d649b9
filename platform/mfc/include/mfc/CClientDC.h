#pragma once
// A device context on a window's client area outside WM_PAINT (GetDC); what it drew is shown
// when it goes (ReleaseDC).
#include "mfc/CDC.h"
#include "mfc/CWnd.h"

class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* window) : m_hWnd(window ? window->GetSafeHwnd() : nullptr) { Attach(GetDC(m_hWnd)); }
  ~CClientDC() override { ReleaseDC(m_hWnd, Detach()); }

  HWND m_hWnd;
};
