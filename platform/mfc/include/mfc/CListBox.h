/*
 * Wraps a Win32 list box window: the item, selection and scrolling calls become LB_ messages to
 * m_hWnd, and the items live in the control, so the class declares no fields. Simple queries go
 * through Ask, which narrows the reply to int, while calls that change the list use the inherited
 * SendMessage. The int results are the control's own replies, so callers must test them for
 * LB_ERR. Owner-drawn lists override the virtual handlers, whose defaults do nothing.
 */
#pragma once
// A "ListBox" control. Indexes are 0-based; LB_ERR (-1) reports a missing item or failure.
// Owner-drawn lists draw, measure and compare their items in the virtual handlers.
#include "mfc/CString.h"
#include "mfc/CWnd.h"
#include "win32/ListBox.h"

class CListBox : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(WC_LISTBOX, nullptr, style, rect, parent, id, WS_EX_CLIENTEDGE);
  }
  int GetCount() const { return Ask(LB_GETCOUNT); }
  // Single-selection lists; LB_ERR when nothing is selected.
  int GetCurSel() const { return Ask(LB_GETCURSEL); }
  // Index -1 clears the selection, and the control then answers LB_ERR although nothing failed.
  int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
  // Multiple-selection lists: whether the item is selected; index -1 selects or clears all.
  int GetSel(int index) const { return Ask(LB_GETSEL, static_cast<WPARAM>(index)); }
  int SetSel(int index, BOOL select = TRUE) {
    // Unlike the other item messages here, this one takes the flag in wParam and the index in
    // lParam; swapped, it would address the wrong item.
    return static_cast<int>(SendMessage(LB_SETSEL, select, index));
  }
  int GetSelCount() const { return Ask(LB_GETSELCOUNT); }
  // Fills `indexes` with up to `count` selected items; the number written.
  int GetSelItems(int count, int* indexes) const {
    return static_cast<int>(::SendMessage(m_hWnd, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(indexes)));
  }
  int AddString(LPCSTR text) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
  // Index -1 appends. The text goes exactly where asked even in a sorted list, whereas AddString
  // lets LBS_SORT choose the place.
  int InsertString(int index, LPCSTR text) {
    return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
  }
  // Items after the deleted one move down by one index, so delete several from the highest index
  // to the lowest.
  int DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index)); }
  void ResetContent() { SendMessage(LB_RESETCONTENT); }
  void GetText(int index, CString& text) const;
  int GetTextLen(int index) const { return Ask(LB_GETTEXTLEN, static_cast<WPARAM>(index)); }
  DWORD_PTR GetItemData(int index) const {
    // Not sent through Ask, whose int result would cut a pointer-sized value on 64-bit builds.
    // Stored data of -1 looks the same as LB_ERR.
    return static_cast<DWORD_PTR>(::SendMessage(m_hWnd, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
  }
  int SetItemData(int index, DWORD_PTR data) {
    return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
  }
  // The search starts at the item following `after` and wraps round to the top; -1 starts it at
  // the first item.
  int FindString(int after, LPCSTR prefix) const { return Ask(LB_FINDSTRING, static_cast<WPARAM>(after), prefix); }
  int FindStringExact(int after, LPCSTR text) const { return Ask(LB_FINDSTRINGEXACT, static_cast<WPARAM>(after), text); }
  int SelectString(int after, LPCSTR prefix) {
    return static_cast<int>(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(prefix)));
  }
  int GetTopIndex() const { return Ask(LB_GETTOPINDEX); }
  int SetTopIndex(int index) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index))); }
  int GetItemRect(int index, LPRECT rect) const {
    return static_cast<int>(::SendMessage(m_hWnd, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
  }
  int SetItemHeight(int index, UINT height) {
    return static_cast<int>(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(index), height));
  }
  int GetItemHeight(int index) const { return Ask(LB_GETITEMHEIGHT, static_cast<WPARAM>(index)); }

  virtual void DrawItem(LPDRAWITEMSTRUCT item) {}
  virtual void MeasureItem(LPMEASUREITEMSTRUCT item) {}
  // Zero means that the two items sort as equal.
  virtual int CompareItem(LPCOMPAREITEMSTRUCT item) { return 0; }
  virtual void DeleteItem(DELETEITEMSTRUCT* item) {}

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  int Ask(UINT message, WPARAM wParam = 0, LPCSTR text = nullptr) const {
    return static_cast<int>(::SendMessage(m_hWnd, message, wParam, reinterpret_cast<LPARAM>(text)));
  }
};
