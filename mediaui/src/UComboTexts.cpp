/*
 * Shows a text in a combo box, reads the selected entry back and parses numbers from text.
 */
#include "mediaui/UComboTexts.h"

#include <cmath>
#include <cstdlib>

#include "mfc/CComboBox.h"

void UComboTexts::Show(CComboBox& combo, const char* text) {
  const int item = combo.FindStringExact(-1, text);
  // A partial match is not the text.
  if (item >= 0) {
    CString found;
    combo.GetLBText(item, found);
    if (found == text) {
      combo.SetCurSel(item);
      return;
    }
  }
  // Clearing the selection also empties the edit field, so it has to come before the text is set.
  combo.SetCurSel(-1);
  combo.SetWindowText(text);
}

bool UComboTexts::GetChosenText(const CComboBox& combo, CString& text) {
  const int item = combo.GetCurSel();
  if (item < 0) return false;
  combo.GetLBText(item, text);
  return true;
}

bool UComboTexts::ReadNumber(const char* text, double& value) {
  char* end = nullptr;
  value = std::strtod(text ? text : "", &end);
  return end != text && std::isfinite(value);
}
