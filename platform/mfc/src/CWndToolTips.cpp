// The tooltips of windows that enabled them: one tooltip control per thread, holding the one
// tool under the pointer that the window's OnToolHitTest names.
#include <cstdio>
#include <memory>
#include <string>

#include "mfc/CToolTipCtrl.h"
#include "mfc/CWnd.h"
#include "win32/Resource.h"

namespace {

struct SThreadTips {
  std::unique_ptr<CToolTipCtrl> control;
  HWND window = nullptr;  // the window whose tool is in the control
  INT_PTR hit = -1;
  TOOLINFO tool{};
};

thread_local SThreadTips sTips;

bool IsMouseMessage(UINT message) {
  return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ||
         message == WM_RBUTTONDOWN || message == WM_RBUTTONUP;
}

void DropTool() {
  if (sTips.window && sTips.control && sTips.control->GetSafeHwnd())
    sTips.control->SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&sTips.tool));
  sTips.window = nullptr;
  sTips.hit = -1;
}

}  // namespace

BOOL CWnd::EnableToolTips(BOOL enable) {
  const bool was = mToolTips;
  mToolTips = enable != FALSE;
  if (!mToolTips && sTips.window == m_hWnd) DropTool();
  if (mToolTips && !(sTips.control && sTips.control->GetSafeHwnd())) {
    sTips.control = std::make_unique<CToolTipCtrl>();
    if (!sTips.control->Create(this)) sTips.control.reset();
  }
  return was ? TRUE : FALSE;
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* tool) const {
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT rect{};
    ::GetWindowRect(child, &rect);
    POINT screen = point;
    ::ClientToScreen(m_hWnd, &screen);
    if (!::IsWindowVisible(child) || !PtInRect(&rect, screen)) continue;
    tool->hwnd = m_hWnd;
    tool->uFlags = TTF_IDISHWND;
    tool->uId = reinterpret_cast<UINT_PTR>(child);
    tool->lpszText = LPSTR_TEXTCALLBACK;
    return ::GetDlgCtrlID(child);
  }
  return -1;
}

void CWnd::FilterToolTipMessage(MSG* message) {
  if (!message || !IsMouseMessage(message->message)) return;
  // The first window of the message's chain that enabled tooltips.
  CWnd* owner = nullptr;
  for (HWND window = message->hwnd; window && !owner; window = ::GetParent(window))
    if (CWnd* object = FromHandlePermanent(window); object && object->mToolTips) owner = object;
  if (!owner || !sTips.control || !sTips.control->GetSafeHwnd()) return;
  // The pointer in the owner's client area.
  POINT point{GET_X_LPARAM(message->lParam), GET_Y_LPARAM(message->lParam)};
  ::ClientToScreen(message->hwnd, &point);
  ::ScreenToClient(owner->m_hWnd, &point);
  TOOLINFO tool{};
  tool.cbSize = sizeof tool;
  const INT_PTR hit = owner->OnToolHitTest(CPoint(point), &tool);
  if (hit != sTips.hit || owner->m_hWnd != sTips.window) {
    DropTool();
    if (hit >= 0) {
      if (!tool.hwnd) tool.hwnd = owner->m_hWnd;
      sTips.control->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&tool));
      sTips.control->Activate(TRUE);
      sTips.window = owner->m_hWnd;
      sTips.hit = hit;
      sTips.tool = tool;
    }
  }
  // Relayed as the mouse message of the tool's window: the child it names, or the owner whose
  // rectangle it is.
  MSG relayed = *message;
  relayed.hwnd = (sTips.tool.uFlags & TTF_IDISHWND) && sTips.window ? reinterpret_cast<HWND>(sTips.tool.uId) : owner->m_hWnd;
  POINT at{GET_X_LPARAM(message->lParam), GET_Y_LPARAM(message->lParam)};
  ::ClientToScreen(message->hwnd, &at);
  ::ScreenToClient(relayed.hwnd, &at);
  relayed.lParam = MAKELPARAM(at.x, at.y);
  sTips.control->RelayEvent(&relayed);
}

BOOL CWnd::OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
  auto* info = reinterpret_cast<NMTTDISPINFO*>(header);
  if (!(info->uFlags & TTF_IDISHWND)) return FALSE;
  const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom));
  char text[256];
  if (id <= 0 || LoadStringA(nullptr, static_cast<UINT>(id), text, sizeof text) == 0) return FALSE;
  // "prompt\ntip": the tip is what follows the line break, or the whole string without one.
  const std::string whole = text;
  const std::size_t cut = whole.find('\n');
  const std::string tip = cut == std::string::npos ? whole : whole.substr(cut + 1);
  std::snprintf(info->szText, sizeof info->szText, "%s", tip.c_str());
  info->lpszText = info->szText;
  if (result) *result = 0;
  return TRUE;
}
