#pragma once
// The base of owner-drawn combo boxes: it makes the control owner-drawn with fixed-height items
// and a scroll bar, and paints each item's selection background; subclasses draw the content.
#include "mfc/CComboBox.h"

class CDrawComboBox : public CComboBox {
 public:
  static constexpr COLORREF kSelectedBackground = RGB(0, 0, 128);

  // Navy with white text when the item is selected, else white with black text. No text.
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& create) override;
};
