#include "mfc/CFrameWnd.h"

const RECT CFrameWnd::rectDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CLOSE()
END_MESSAGE_MAP()

BOOL CFrameWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                       CWnd* parent, LPCSTR menuName, DWORD exStyle) {
  if (menuName) return FALSE;
  const bool placed = rect.left != CW_USEDEFAULT;
  return CreateEx(exStyle, className, windowName, style, rect.left, rect.top,
                  placed ? rect.right - rect.left : CW_USEDEFAULT,
                  placed ? rect.bottom - rect.top : CW_USEDEFAULT,
                  parent ? parent->GetSafeHwnd() : nullptr, nullptr);
}

void CFrameWnd::PostNcDestroy() { delete this; }

void CFrameWnd::OnClose() { DestroyWindow(); }
