/*
 * A check box drawn from bitmaps on an owner-drawn button. Such a button keeps no check state, so
 * the class holds it, flips it when its own click notification is reflected back, and repaints.
 */
#include "uikit/CBitmapCheckBox.h"

void CBitmapCheckBox::SetCheck(int check) {
  mCheck = check;
  Invalidate(FALSE);
}

bool CBitmapCheckBox::LoadCheckedBitmap(UINT id) {
  mCheckedBitmap.DeleteObject();
  return mCheckedBitmap.LoadBitmap(id);
}

BOOL CBitmapCheckBox::PreCreateWindow(CREATESTRUCT& create) {
  // The button type is a number in the low style bits, not a flag, so the old one is cleared
  // first.
  create.style = (create.style & ~static_cast<LONG>(BS_TYPEMASK)) | BS_OWNERDRAW;
  return CBitmapButton::PreCreateWindow(create);
}

BOOL CBitmapCheckBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) SetCheck(mCheck ? 0 : 1);
  return CBitmapButton::OnChildNotify(message, wParam, lParam, result);
}

void CBitmapCheckBox::DrawItem(LPDRAWITEMSTRUCT item) {
  CBitmap* base = mCheck && mCheckedBitmap.GetSafeHandle() ? &mCheckedBitmap
                  : m_bitmap.GetSafeHandle()              ? &m_bitmap
                                                          : nullptr;
  CBitmap* shown = base;
  // The pressed picture wins over the base one; the focus and disabled pictures serve only when
  // there is no base picture.
  if ((item->itemState & ODS_SELECTED) && m_bitmapSel.GetSafeHandle())
    shown = &m_bitmapSel;
  else if (!base && (item->itemState & ODS_FOCUS) && m_bitmapFocus.GetSafeHandle())
    shown = &m_bitmapFocus;
  else if (!base && (item->itemState & ODS_DISABLED) && m_bitmapDisabled.GetSafeHandle())
    shown = &m_bitmapDisabled;
  if (shown) DrawFace(item, *shown);
}
