#pragma once
// The list operations the settings controllers share.
#include "mfc/CString.h"

class CComboBox;

class UComboBoxUtils {
 public:
  UComboBoxUtils() = delete;

  // Selects the entry of exactly that text, or none when no entry has it; the index or -1.
  static int SelectExact(CComboBox& list, const char* text);
  // The selected entry's text; false and the empty text when nothing is selected.
  static bool GetSelectedText(const CComboBox& list, CString& text);
  // Selects the entry of that text, or, when no entry has it, writes the text into the field of
  // an entry combo with none selected.
  static void ShowText(CComboBox& combo, const char* text);
  // The number a typed text starts with; false when it starts with none, or with one that is
  // not finite.
  static bool ReadNumber(const char* text, double& value);
};
