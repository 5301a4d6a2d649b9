/*
 * Offers reflected messages to ReflectOwnerDraw first and leaves the refused ones to CWnd.
 */
#include "mfc/CButton.h"

#include "OwnerDrawReflection.h"

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return ReflectOwnerDraw(*this, message, lParam, result) ||
         CWnd::OnChildNotify(message, wParam, lParam, result);
}
