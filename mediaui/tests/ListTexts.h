#pragma once
// What the settings tests read from and do to lists and boxes: a list's entries and its selected
// text, and a choice or a tick made as the user makes it, told to the control's parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/CButton.h"
#include "mfc/CComboBox.h"

namespace listtexts {

using Texts = std::vector<std::string>;

inline Texts Entries(const CComboBox& list) {
  Texts texts;
  for (int i = 0; i < list.GetCount(); ++i) {
    CString text;
    list.GetLBText(i, text);
    texts.emplace_back(text);
  }
  return texts;
}

// "(none)" when nothing is selected.
inline std::string Selected(const CComboBox& list) {
  if (list.GetCurSel() < 0) return "(none)";
  CString text;
  list.GetLBText(list.GetCurSel(), text);
  return static_cast<const char*>(text);
}

// Chooses the entry of that text as the user would, telling the list's parent.
inline void Choose(CComboBox& list, const char* text) {
  ASSERT_GE(list.FindStringExact(-1, text), 0) << text;
  list.SetCurSel(list.FindStringExact(-1, text));
  ::SendMessage(::GetParent(list.GetSafeHwnd()), WM_COMMAND, MAKEWPARAM(list.GetDlgCtrlID(), CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
}

// Ticks or clears a box as a click would, telling its parent.
inline void Click(CButton& box, bool ticked) {
  box.SetCheck(ticked ? BST_CHECKED : BST_UNCHECKED);
  ::SendMessage(::GetParent(box.GetSafeHwnd()), WM_COMMAND, MAKEWPARAM(box.GetDlgCtrlID(), BN_CLICKED),
                reinterpret_cast<LPARAM>(box.GetSafeHwnd()));
}

}  // namespace listtexts
