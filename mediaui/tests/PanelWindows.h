#pragma once
// Where the settings tests find a panel's inner windows: a control anywhere inside a window, the
// panel that holds it, and a window's place in its parent.
#include "mfc/CWnd.h"
#include "uikit/UWindowsUtils.h"
#include "win32/Windows.h"

namespace panelwindows {

// The window of that id anywhere inside `root`.
inline HWND Find(HWND root, int id) {
  for (HWND child = ::GetWindow(root, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (::GetDlgCtrlID(child) == id) return child;
    if (HWND found = Find(child, id)) return found;
  }
  return nullptr;
}

// The panel that holds the control of that id.
inline HWND PanelOf(CWnd& root, int controlId) {
  HWND control = Find(root.GetSafeHwnd(), controlId);
  return control ? ::GetParent(control) : nullptr;
}

inline CRect InParent(HWND window) {
  CRect rect;
  UWindowsUtils::GetInParentRect(CWnd::FromHandle(window), &rect);
  return rect;
}

}  // namespace panelwindows
