/*
 * Forces the owner-drawn style and prepares each item's background and text colours, so that a
 * derived class can call DrawItem first and then draw its content.
 */
#include "uikit/CDrawComboBox.h"

#include "uikit/UDrawingUtils.h"

BOOL CDrawComboBox::PreCreateWindow(CREATESTRUCT& create) {
  create.style |= WS_VSCROLL | CBS_OWNERDRAWFIXED;
  return CComboBox::PreCreateWindow(create);
}

void CDrawComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
  CDC dc;
  dc.Attach(item->hDC);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  UDrawingUtils::FillRect(&dc, item->rcItem, selected ? kSelectedBackground : RGB(255, 255, 255));
  dc.SetTextColor(selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
  dc.SetBkMode(TRANSPARENT);  // the content drawn next keeps the fill behind it
  // The DC belongs to the sender of the item; left attached, it would be deleted with dc.
  dc.Detach();
}
