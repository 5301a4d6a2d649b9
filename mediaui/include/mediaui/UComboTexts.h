#pragma once
// What the settings controllers do with the texts of their entry combos.
#include "mfc/CString.h"

class CComboBox;

class UComboTexts {
 public:
  // Selects the item of exactly that text, or, when the list has none, writes the text into the
  // field with no item selected.
  static void Show(CComboBox& combo, const char* text);
  // The text of the selected item; false when none is selected.
  static bool GetChosenText(const CComboBox& combo, CString& text);
  // The number a typed text starts with; false when it starts with none, or with one that is
  // not finite.
  static bool ReadNumber(const char* text, double& value);
};
