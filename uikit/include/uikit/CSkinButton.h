#pragma once
// An owner-drawn button drawn from a strip of four frames (normal, pressed, held, disabled) and
// shaped by the first frame's outline.
#include "mfc/CButton.h"
#include "mfc/MessageMap.h"
#include "uikit/CSkinObject.h"

class CSkinButton : public CButton, public CSkinObject {
 public:
  enum EFrame { kNormal = 0, kPressed = 1, kHeld = 2, kDisabled = 3 };

  CSkinButton() { mFrameCount = 4; }

  // The base's, then the region becomes the button's window region.
  void LoadImage(CBitmap& bitmap) override;
  // Pressed, else held (the button has the mouse but is not shown pressed), else disabled,
  // else normal. Focus changes nothing.
  EFrame GetDrawIndex(bool selected, bool focused, bool disabled) const;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  // Owner-drawn in place of the button type the caller gave, whatever it was.
  BOOL PreCreateWindow(CREATESTRUCT& create) override;
};
