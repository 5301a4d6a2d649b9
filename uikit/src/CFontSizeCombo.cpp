/*
 * Combo box filled with a fixed list of font sizes. SetSize records the size in mSize and shows
 * it, while GetSize parses the text on display, so the two can differ once the user picks or types
 * another value.
 */
#include "uikit/CFontSizeCombo.h"

#include <cstdlib>

#include "mfc/CDC.h"

namespace {

constexpr const char* kSizes[] = {"8", "9", "10", "11", "12", "13", "14", "16", "18",
                                  "20", "22", "24", "26", "28", "36", "48", "72"};

CString Decimal(int value) {
  CString text;
  text.Format("%d", value);
  return text;
}

}  // namespace

int CFontSizeCombo::OnCreate(LPCREATESTRUCT create) {
  if (CComboBox::OnCreate(create) == -1) return -1;
  LoadSizes();
  // A size set before the window existed is shown now that the list is filled.
  Select(mSize);
  return 0;
}

void CFontSizeCombo::LoadSizes() {
  for (const char* size : kSizes) AddString(size);
}

void CFontSizeCombo::SetSize(int size) {
  mSize = size;
  Select(size);
}

int CFontSizeCombo::GetSize() const {
  CString text;
  GetWindowText(text);
  // Text that does not start with a number gives 0.
  return static_cast<int>(std::strtol(text, nullptr, 10));
}

void CFontSizeCombo::Select(int size) {
  const CString text = Decimal(size);
  if (SelectString(-1, text) != CB_ERR) return;
  // No entry was found, so the selection is cleared before the number is written as plain text.
  SetCurSel(-1);
  SetWindowText(text);
}

void CFontSizeCombo::DrawItem(LPDRAWITEMSTRUCT item) {
  CComboBox::DrawItem(item);
  CString text;
  // An id of -1 means that no list item is being drawn, so there is no list text to fetch.
  if (item->itemID == static_cast<UINT>(-1))
    text = Decimal(mSize);
  else
    GetLBText(static_cast<int>(item->itemID), text);
  CDC dc;
  dc.Attach(item->hDC);
  RECT area = item->rcItem;
  dc.DrawText(text, &area, DT_VCENTER | DT_SINGLELINE);
  dc.Detach();
}

BEGIN_MESSAGE_MAP(CFontSizeCombo, CComboBox)
ON_WM_CREATE()
END_MESSAGE_MAP()
