/*
 * Stacks bars one below the other in a plain window at the top of its parent. AddBar makes a
 * window a child and lays out all bands again; the height is the sum of theirs. Commands and
 * notifications from the bands arrive here, as their parent, and are passed up if nothing here
 * handles them.
 */
#include "mfc/CReBar.h"

#include "win32/Gdi.h"

BOOL CReBar::Create(CWnd* parent, DWORD, DWORD style, UINT id) {
  // The bar's own style bits are kept aside and taken out of the style the window is created with.
  m_dwStyle = style & (CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
  LPCSTR windowClass = AfxRegisterWndClass(0, LoadCursorA(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
  return CWnd::CreateEx(0, windowClass, nullptr, style & ~m_dwStyle, 0, 0, 0, 0,
                        parent ? parent->GetSafeHwnd() : nullptr,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

BOOL CReBar::AddBar(CWnd* bar, LPCSTR, CBitmap*, DWORD) {
  if (!m_hWnd || !bar || !bar->GetSafeHwnd()) return FALSE;
  bar->SetParent(this);
  // The list holds plain pointers and doesn't own the bands: each must outlive the layouts done
  // here.
  mBands.push_back(bar);
  FitToParent();
  return TRUE;
}

void CReBar::FitToParent() {
  RECT parent{};
  ::GetClientRect(::GetParent(m_hWnd), &parent);
  // Width first, so that each band fits itself to it; then the bands one below the other.
  SetWindowPos(nullptr, 0, 0, parent.right, 0, SWP_NOZORDER | SWP_NOACTIVATE);
  int top = 0;
  for (CWnd* band : mBands) {
    // Control bars choose their own height here; other windows keep the one they have.
    if (auto* bar = dynamic_cast<CControlBar*>(band)) bar->FitToParent();
    RECT place{};
    band->GetWindowRect(&place);
    const int height = place.bottom - place.top;
    band->SetWindowPos(nullptr, 0, top, parent.right, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // Bands 28 and 24 high go to 0 and 28, and the bar ends up 52 high.
    top += height;
  }
  SetWindowPos(nullptr, 0, 0, parent.right, top, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CReBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;  // the band's own reflection first
  ::SendMessage(::GetParent(m_hWnd), WM_COMMAND, wParam, lParam);
  return TRUE;
}

BOOL CReBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (CWnd::OnNotify(wParam, lParam, result)) return TRUE;
  *result = ::SendMessage(::GetParent(m_hWnd), WM_NOTIFY, wParam, lParam);
  // The parent's answer is already in result, so the notification counts as handled here even if
  // that answer is 0.
  return TRUE;
}
