#include "mfc/CStatic.h"

#include "OwnerDrawReflection.h"

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return ReflectOwnerDraw(*this, message, lParam, result) ||
         CWnd::OnChildNotify(message, wParam, lParam, result);
}
