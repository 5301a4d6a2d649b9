/*
 * Adds, removes, changes and reads the tools of a tooltip control. A tool is known by its window
 * and id; ToolOf builds that key for the other methods, so a tool must be addressed with the pair
 * it was added under. A null window is ignored.
 */
#include "mfc/CToolTipCtrl.h"

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  // A popup is owned by a top-level window, so a child parent is traced up to its own.
  CWnd* owner = parent ? parent->GetTopLevelParent() : nullptr;
  return CreateEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | style, 0, 0, 0, 0,
                  owner ? owner->GetSafeHwnd() : nullptr, nullptr);
}

TOOLINFO CToolTipCtrl::ToolOf(CWnd* window, UINT_PTR id) const {
  TOOLINFO tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = window->GetSafeHwnd();
  if (id == 0) {  // the window itself is the tool
    tool.uFlags = TTF_IDISHWND;
    tool.uId = reinterpret_cast<UINT_PTR>(window->GetSafeHwnd());
  } else {
    tool.uId = id;
  }
  return tool;
}

BOOL CToolTipCtrl::AddTool(CWnd* window, LPCSTR text, LPCRECT rect, UINT_PTR id) {
  if (!window) return FALSE;
  TOOLINFO tool = ToolOf(window, rect || id ? id : 0);
  if (rect) tool.rect = *rect;
  tool.lpszText = const_cast<LPSTR>(text);
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&tool)));
}

void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR id) {
  if (!window) return;
  TOOLINFO tool = ToolOf(window, id);
  SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&tool));
}

void CToolTipCtrl::UpdateTipText(LPCSTR text, CWnd* window, UINT_PTR id) {
  if (!window) return;
  TOOLINFO tool = ToolOf(window, id);
  tool.lpszText = const_cast<LPSTR>(text);
  SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&tool));
}

void CToolTipCtrl::GetText(CString& text, CWnd* window, UINT_PTR id) const {
  text.Empty();
  if (!window) return;
  constexpr int kRoom = 1024;
  TOOLINFO tool = ToolOf(window, id);
  tool.lpszText = text.GetBuffer(kRoom);
  // If the control writes nothing, the buffer still holds a terminated, empty string for
  // ReleaseBuffer to measure.
  tool.lpszText[0] = '\0';
  ::SendMessage(m_hWnd, TTM_GETTEXT, kRoom + 1, reinterpret_cast<LPARAM>(&tool));
  text.ReleaseBuffer();
}
