#pragma once
// A device context on a whole window (GetWindowDC). The window core draws no frames of its own,
// so this is the client area's; what it drew is shown when it goes.
#include "mfc/CDC.h"
#include "mfc/CWnd.h"

class CWindowDC : public CDC {
 public:
  explicit CWindowDC(CWnd* window) : m_hWnd(window ? window->GetSafeHwnd() : nullptr) { Attach(GetWindowDC(m_hWnd)); }
  ~CWindowDC() override { ReleaseDC(m_hWnd, Detach()); }

  HWND m_hWnd;
};
