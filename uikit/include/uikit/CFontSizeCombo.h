#pragma once
// The usual point sizes; a size typed that is not in the list is kept in the field.
#include "mfc/CComboBox.h"
#include "mfc/MessageMap.h"

class CFontSizeCombo : public CComboBox {
 public:
  static constexpr int kDefaultSize = 12;

  // The 17 sizes from 8 to 72.
  void LoadSizes();
  void SetSize(int size);
  // The field's text as a decimal number; 0 when it is none.
  int GetSize() const;
  // The first size beginning with the number's digits, else no selection and the number in
  // the field.
  void Select(int size);

  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  int OnCreate(LPCREATESTRUCT create);
  DECLARE_MESSAGE_MAP()

 private:
  int mSize = kDefaultSize;
};
