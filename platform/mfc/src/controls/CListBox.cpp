#include "mfc/CListBox.h"

#include "OwnerDrawReflection.h"

void CListBox::GetText(int index, CString& text) const {
  const int length = GetTextLen(index);
  if (length == LB_ERR) {
    text.Empty();
    return;
  }
  ::SendMessage(m_hWnd, LB_GETTEXT, static_cast<WPARAM>(index),
                reinterpret_cast<LPARAM>(text.GetBuffer(length)));
  text.ReleaseBuffer(length);
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return ReflectOwnerDraw(*this, message, lParam, result) ||
         CWnd::OnChildNotify(message, wParam, lParam, result);
}
