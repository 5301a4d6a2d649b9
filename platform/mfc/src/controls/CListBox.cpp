/*
 * Fetches an item's text with the list box's length and text messages, and tries owner-draw
 * reflection before CWnd's handling.
 */
#include "mfc/CListBox.h"

#include "OwnerDrawReflection.h"

void CListBox::GetText(int index, CString& text) const {
  text = GetItemTextOf(LB_GETTEXTLEN, LB_GETTEXT, index);
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return ReflectOwnerDraw(*this, message, lParam, result) ||
         CWnd::OnChildNotify(message, wParam, lParam, result);
}
