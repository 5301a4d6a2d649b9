#pragma once
// An owner-drawn push button showing one of up to four bitmaps of the program's resources: up,
// down (pushed), focused and disabled. A missing down, focus or disabled bitmap falls back to up.
#include "mfc/CButton.h"
#include "mfc/CGdiObject.h"

class CBitmapButton : public CButton {
 public:
  // Ids of 0 leave that state without a bitmap of its own. FALSE when the up bitmap (or a
  // named other one) is not found.
  BOOL LoadBitmaps(UINT up, UINT down = 0, UINT focus = 0, UINT disabled = 0);
  // Makes the button the size of its up bitmap.
  void SizeToContent();

  void DrawItem(LPDRAWITEMSTRUCT item) override;

  CBitmap m_bitmap;
  CBitmap m_bitmapSel;
  CBitmap m_bitmapFocus;
  CBitmap m_bitmapDisabled;

 protected:
  // Copies the face unscaled to the item's rectangle at its top-left corner; nothing without one.
  static void DrawFace(LPDRAWITEMSTRUCT item, CBitmap& face);
};
