#pragma once
// A "ComboBox" control. Indexes are 0-based; CB_ERR (-1) reports a missing item or failure.
// Owner-drawn combo boxes draw, measure and compare their items in the virtual handlers.
#include "mfc/CString.h"
#include "mfc/CWnd.h"
#include "win32/ComboBox.h"

class CComboBox : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(WC_COMBOBOX, nullptr, style, rect, parent, id);
  }
  int GetCount() const { return Ask(CB_GETCOUNT); }
  int GetCurSel() const { return Ask(CB_GETCURSEL); }
  // -1 clears the selection; CB_ERR for an index outside the list.
  int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
  // The index of the new item (its sorted place in a CBS_SORT box).
  int AddString(LPCSTR text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
  int InsertString(int index, LPCSTR text) {
    return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
  }
  // The number of items left.
  int DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  void GetLBText(int index, CString& text) const;
  int GetLBTextLen(int index) const { return Ask(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)); }
  DWORD_PTR GetItemData(int index) const {
    return static_cast<DWORD_PTR>(::SendMessage(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
  }
  int SetItemData(int index, DWORD_PTR data) {
    return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
  }
  // Searches start after `after` (-1: from the first) and wrap round.
  int FindString(int after, LPCSTR prefix) const { return Ask(CB_FINDSTRING, static_cast<WPARAM>(after), prefix); }
  int FindStringExact(int after, LPCSTR text) const { return Ask(CB_FINDSTRINGEXACT, static_cast<WPARAM>(after), text); }
  // Selects the first item starting with `prefix`; its index or CB_ERR.
  int SelectString(int after, LPCSTR prefix) {
    return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(prefix)));
  }
  BOOL LimitText(int bytes) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(bytes))); }
  void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show); }
  BOOL GetDroppedState() const { return Ask(CB_GETDROPPEDSTATE); }
  int SetItemHeight(int index, UINT height) {
    return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(index), height));
  }
  int GetItemHeight(int index) const { return Ask(CB_GETITEMHEIGHT, static_cast<WPARAM>(index)); }
  int SetDroppedWidth(UINT width) { return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, width)); }
  int GetDroppedWidth() const { return Ask(CB_GETDROPPEDWIDTH); }

  // Owner drawing; the bases draw nothing, keep the measured height and sort by data order.
  virtual void DrawItem(LPDRAWITEMSTRUCT item) {}
  virtual void MeasureItem(LPMEASUREITEMSTRUCT item) {}
  virtual int CompareItem(LPCOMPAREITEMSTRUCT item) { return 0; }
  virtual void DeleteItem(DELETEITEMSTRUCT* item) {}

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  int Ask(UINT message, WPARAM wParam = 0, LPCSTR text = nullptr) const {
    return static_cast<int>(::SendMessage(m_hWnd, message, wParam, reinterpret_cast<LPARAM>(text)));
  }
};
