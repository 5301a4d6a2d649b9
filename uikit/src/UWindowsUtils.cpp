/*
 * Positions, shows, enables and labels windows, with null windows ignored or reported as false.
 * The placing methods share GetInParentRect, since MoveWindow takes a child's position in its
 * parent's client area while GetWindowRect gives screen coordinates.
 */
#include "uikit/UWindowsUtils.h"

#include "mfc/CWnd.h"

bool UWindowsUtils::GetInParentRect(CWnd* window, CRect* rect) {
  if (!window || !rect) return false;
  window->GetWindowRect(rect);
  // A window without a parent keeps its screen rectangle, which is what MoveWindow expects for it.
  if (HWND parent = ::GetParent(window->GetSafeHwnd())) {
    POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
    ::ScreenToClient(parent, &corners[0]);
    ::ScreenToClient(parent, &corners[1]);
    *rect = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
  }
  return true;
}

bool UWindowsUtils::AlignWindow(CWnd* reference, CWnd* window, EAlignWindow align) {
  CRect target, moved;
  if (!GetInParentRect(reference, &target) || !GetInParentRect(window, &moved)) return false;
  switch (align) {
    case kAlignLeft: moved.MoveToXY(target.left, moved.top); break;
    // The size stays: a target right edge of 200 and a width of 80 give a left edge of 120. The
    // two windows need the same parent for their rectangles to compare.
    case kAlignRight: moved.MoveToXY(target.right - moved.Width(), moved.top); break;
    case kAlignTop: moved.MoveToXY(moved.left, target.top); break;
    case kAlignBottom: moved.MoveToXY(moved.left, target.bottom - moved.Height()); break;
  }
  window->MoveWindow(&moved, TRUE);
  return true;
}

void UWindowsUtils::ShowWindow(CWnd* window, bool show) {
  if (window) window->ShowWindow(show ? SW_SHOWNORMAL : SW_HIDE);
}

void UWindowsUtils::EnableWindow(CWnd* window, bool enable) {
  if (window) window->EnableWindow(enable ? TRUE : FALSE);
}

void UWindowsUtils::ReplaceWindow(CWnd* window, CWnd* placeholder) {
  CRect rect;
  if (!window || !GetInParentRect(placeholder, &rect)) return;
  window->MoveWindow(&rect, TRUE);
  placeholder->ShowWindow(SW_HIDE);
  window->ShowWindow(SW_SHOWNORMAL);
}

void UWindowsUtils::SetWindowTextA(CWnd* window, const char* text) {
  if (!window) return;
  CString current;
  window->GetWindowText(current);
  // Null text counts as empty, and equal text is not set again, which spares a repaint.
  if (current.Compare(text ? text : "") != 0) window->SetWindowText(text);
}
