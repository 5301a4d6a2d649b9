#include "mfc/CComboBox.h"

#include "OwnerDrawReflection.h"

void CComboBox::GetLBText(int index, CString& text) const {
  const int length = GetLBTextLen(index);
  if (length == CB_ERR) {
    text.Empty();
    return;
  }
  ::SendMessage(m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(index),
                reinterpret_cast<LPARAM>(text.GetBuffer(length)));
  text.ReleaseBuffer(length);
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return ReflectOwnerDraw(*this, message, lParam, result) ||
         CWnd::OnChildNotify(message, wParam, lParam, result);
}
