/*
 * Gives bars their common layout and idle update. FitToParent asks CalcFixedLayout for the height
 * and stretches the bar over the parent's width, while the idle message finds the frame above the
 * bar and hands it to OnUpdateCmdUI.
 */
#include "mfc/CControlBar.h"

#include "mfc/CFrameWnd.h"

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CSize CControlBar::CalcFixedLayout(BOOL, BOOL) {
  RECT place{};
  GetWindowRect(&place);
  return {place.right - place.left, place.bottom - place.top};
}

CSize CControlBar::CalcDynamicLayout(int, DWORD mode) {
  return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
}

void CControlBar::FitToParent() {
  RECT parent{};
  ::GetClientRect(::GetParent(m_hWnd), &parent);
  const int height = CalcFixedLayout(TRUE, TRUE).cy;
  // In a parent 600 high, a bottom bar of height 20 starts at 580.
  const int top = (m_dwStyle & CBRS_ALIGN_BOTTOM) ? parent.bottom - height : 0;
  SetWindowPos(nullptr, 0, top, parent.right, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM disableIfNoHandler, LPARAM) {
  if (!::IsWindowVisible(m_hWnd)) return 0;
  if (CFrameWnd* frame = CFrameWnd::FrameOf(::GetParent(m_hWnd)))
    OnUpdateCmdUI(frame, static_cast<BOOL>(disableIfNoHandler));
  return 0;
}
