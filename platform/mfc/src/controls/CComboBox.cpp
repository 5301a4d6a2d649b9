/*
 * Fetches an item's text with the combo box's length and text messages, and tries owner-draw
 * reflection before CWnd's handling.
 */
#include "mfc/CComboBox.h"

#include "OwnerDrawReflection.h"

void CComboBox::GetLBText(int index, CString& text) const {
  text = GetItemTextOf(CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return ReflectOwnerDraw(*this, message, lParam, result) ||
         CWnd::OnChildNotify(message, wParam, lParam, result);
}
