/*
 * Draws a button from a strip of equally wide frames and cuts the window to the same region that
 * clips the drawing.
 */
#include "uikit/CSkinButton.h"

BOOL CSkinButton::PreCreateWindow(CREATESTRUCT& create) {
  create.style = (create.style & ~static_cast<LONG>(BS_TYPEMASK)) | BS_OWNERDRAW;
  return CButton::PreCreateWindow(create);
}

void CSkinButton::LoadImage(CBitmap& bitmap) {
  CSkinObject::LoadImage(bitmap);
  ShapeWindow(*this);
}

// The first match wins: a button that is both selected and disabled gets kPressed, and holding the
// mouse capture also outranks disabled.
CSkinButton::EFrame CSkinButton::GetDrawIndex(bool selected, bool, bool disabled) const {
  if (selected) return kPressed;
  if (::GetCapture() == GetSafeHwnd()) return kHeld;
  if (disabled) return kDisabled;
  return kNormal;
}

void CSkinButton::DrawItem(LPDRAWITEMSTRUCT item) {
  const EFrame frame = GetDrawIndex((item->itemState & ODS_SELECTED) != 0, (item->itemState & ODS_FOCUS) != 0,
                                    (item->itemState & ODS_DISABLED) != 0);
  if (!Load()) return;
  CDC dc;
  dc.Attach(item->hDC);
  // Frame n starts n frame widths into the strip, so with 50-pixel frames, frame 2 is copied from
  // x = 100.
  TransparentBitBlt(&dc, 0, 0, static_cast<int>(GetWidth()), static_cast<int>(GetHeight()), &GetMemoryDc(),
                    frame * static_cast<int>(GetWidth()), 0);
  // The DC belongs to the caller; without this, the CDC destructor would delete it.
  dc.Detach();
}
