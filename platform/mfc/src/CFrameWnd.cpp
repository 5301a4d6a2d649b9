#include "mfc/CFrameWnd.h"

#include "mfc/CWinApp.h"

const RECT CFrameWnd::rectDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CLOSE()
ON_WM_INITMENUPOPUP()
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

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* message) {
  if (m_hAccelTable && (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN))
    return TranslateAcceleratorA(m_hWnd, m_hAccelTable, message);
  return FALSE;
}

CFrameWnd* CFrameWnd::FrameOf(HWND window) {
  for (; window; window = ::GetParent(window))
    if (auto* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(window))) return frame;
  return nullptr;
}

void CFrameWnd::OnInitMenuPopup(HMENU popup, UINT, BOOL sysMenu) {
  if (sysMenu) return;
  CCmdUI state;
  state.m_pMenu = popup;
  state.m_nIndexMax = static_cast<UINT>(GetMenuItemCount(popup));
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = GetMenuItemID(popup, static_cast<int>(state.m_nIndex));
    // Separators and popups have no command of their own.
    if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1)) continue;
    state.DoUpdate(this, m_bAutoMenuEnable);
  }
}

void CFrameWnd::PostNcDestroy() { delete this; }

void CFrameWnd::OnClose() { DestroyWindow(); }
