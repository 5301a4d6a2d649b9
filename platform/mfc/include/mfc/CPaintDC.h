#pragma once
// The device context of a window's WM_PAINT: BeginPaint on construction, EndPaint (which shows
// what was drawn) on destruction. Only within the window's own WM_PAINT.
#include "mfc/CDC.h"
#include "mfc/CWnd.h"

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window) : m_hWnd(window->GetSafeHwnd()) { Attach(BeginPaint(m_hWnd, &m_ps)); }
  ~CPaintDC() override { EndPaint(m_hWnd, &m_ps); Detach(); }

  HWND m_hWnd;
  PAINTSTRUCT m_ps{};
};
