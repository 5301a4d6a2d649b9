#include "mfc/CControlBar.h"

#include "mfc/CFrameWnd.h"

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

void CControlBar::FitToParent() {
  RECT parent{};
  ::GetClientRect(::GetParent(m_hWnd), &parent);
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(parent.right, parent.bottom));
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM disableIfNoHandler, LPARAM) {
  if (!::IsWindowVisible(m_hWnd)) return 0;
  if (CFrameWnd* frame = CFrameWnd::FrameOf(::GetParent(m_hWnd)))
    OnUpdateCmdUI(frame, static_cast<BOOL>(disableIfNoHandler));
  return 0;
}
