#include "mediaui/UComboBoxUtils.h"

#include "mfc/CComboBox.h"

int UComboBoxUtils::SelectExact(CComboBox& list, const char* text) {
  const int found = list.FindStringExact(-1, text);
  list.SetCurSel(found < 0 ? -1 : found);
  return found < 0 ? -1 : found;
}

bool UComboBoxUtils::GetSelectedText(const CComboBox& list, CString& text) {
  text = "";
  const int chosen = list.GetCurSel();
  if (chosen < 0) return false;
  list.GetLBText(chosen, text);
  return true;
}
