/*
 * Matches a combo box with a text, selecting the equal entry or else filling the edit field, and
 * reads back the selected entry or a number.
 */
#include "mediaui/UComboBoxUtils.h"

#include <cmath>
#include <cstdlib>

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

void UComboBoxUtils::ShowText(CComboBox& combo, const char* text) {
  if (SelectExact(combo, text) < 0) combo.SetWindowText(text);
}

bool UComboBoxUtils::ReadNumber(const char* text, double& value) {
  const char* begin = text ? text : "";
  char* end = nullptr;
  value = std::strtod(begin, &end);
  // strtod stops at the first character it cannot use, so "12 fps" reads as 12; without any
  // number, end stays at begin.
  return end != begin && std::isfinite(value);
}
