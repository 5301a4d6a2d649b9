#pragma once
// A list view ("SysListView32"), used as a report: rows of items with sub-item columns, item
// data, states, images and check boxes.
#include "mfc/CImageList.h"
#include "mfc/CRect.h"
#include "mfc/CString.h"
#include "mfc/CWnd.h"
#include "win32/ListView.h"

class CListCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(WC_LISTVIEW, nullptr, style, rect, parent, id, WS_EX_CLIENTEDGE);
  }
  // The new column's index, -1 on failure.
  int InsertColumn(int column, LPCSTR heading, int format = LVCFMT_LEFT, int width = -1,
                   int subItem = -1);
  BOOL DeleteColumn(int column) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(column))); }
  int GetColumnWidth(int column) const { return Ask(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)); }
  BOOL SetColumnWidth(int column, int width) {
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), width));
  }
  // The new item's index (its sorted place in a sorted view), -1 on failure.
  int InsertItem(int index, LPCSTR text, int image = -1);
  int InsertItem(const LVITEM* item) {
    return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(item)));
  }
  BOOL DeleteItem(int index) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(index))); }
  BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
  int GetItemCount() const { return Ask(LVM_GETITEMCOUNT); }
  BOOL GetItem(LVITEM* item) const {
    return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(item)));
  }
  BOOL SetItem(const LVITEM* item) {
    return static_cast<BOOL>(SendMessage(LVM_SETITEM, 0, reinterpret_cast<LPARAM>(item)));
  }
  CString GetItemText(int index, int subItem) const;
  BOOL SetItemText(int index, int subItem, LPCSTR text);
  DWORD_PTR GetItemData(int index) const;
  BOOL SetItemData(int index, DWORD_PTR data);
  // LVIS_ bits of `mask`.
  UINT GetItemState(int index, UINT mask) const {
    return static_cast<UINT>(::SendMessage(m_hWnd, LVM_GETITEMSTATE, static_cast<WPARAM>(index), static_cast<LPARAM>(mask)));
  }
  BOOL SetItemState(int index, UINT state, UINT mask);
  // The next item after `after` (-1: from the first) with the LVNI_ flags, -1 when none.
  int GetNextItem(int after, int flags) const { return Ask(LVM_GETNEXTITEM, static_cast<WPARAM>(after), flags); }
  UINT GetSelectedCount() const { return static_cast<UINT>(Ask(LVM_GETSELECTEDCOUNT)); }
  int FindItem(LVFINDINFO* find, int after = -1) const {
    return Ask(LVM_FINDITEM, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(find));
  }
  BOOL EnsureVisible(int index, BOOL partialOk) {
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), partialOk));
  }
  BOOL GetItemRect(int index, LPRECT rect, UINT part) const;
  BOOL GetSubItemRect(int index, int subItem, int part, CRect& rect) const {
    rect.top = subItem;
    rect.left = part;
    return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_GETSUBITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)));
  }
  int SubItemHitTest(LVHITTESTINFO* info) { return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(info))); }
  // The check box of an item (LVS_EX_CHECKBOXES): its state image is 2 when checked.
  BOOL GetCheck(int index) const { return GetItemState(index, LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2); }
  BOOL SetCheck(int index, BOOL check = TRUE) {
    return SetItemState(index, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
  }
  // Draws the items first to last again.
  BOOL RedrawItems(int first, int last) { return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(first), last)); }
  BOOL Update(int index) { return static_cast<BOOL>(SendMessage(LVM_UPDATE, static_cast<WPARAM>(index))); }
  BOOL Scroll(CSize size) { return static_cast<BOOL>(SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy)); }
  // The edit over the item's label (the parent may refuse it: null).
  CWnd* EditLabel(int index) { return FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_EDITLABEL, static_cast<WPARAM>(index)))); }
  CWnd* GetEditControl() const { return FromHandle(reinterpret_cast<HWND>(::SendMessage(m_hWnd, LVM_GETEDITCONTROL, 0, 0))); }
  void CancelEditLabel() { SendMessage(LVM_CANCELEDITLABEL); }
  BOOL SetBkColor(COLORREF colour) { return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(colour))); }
  BOOL SetTextColor(COLORREF colour) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(colour))); }
  BOOL SetTextBkColor(COLORREF colour) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(colour))); }
  int HitTest(LVHITTESTINFO* info) const { return Ask(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)); }
  int GetTopIndex() const { return Ask(LVM_GETTOPINDEX); }
  int GetCountPerPage() const { return Ask(LVM_GETCOUNTPERPAGE); }
  // The text's width in the list's font, without the cells' padding.
  int GetStringWidth(const char* text) const { return Ask(LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text)); }
  // LVS_EX_ bits; the previous ones.
  DWORD SetExtendedStyle(DWORD style) {
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
  }
  DWORD GetExtendedStyle() const { return static_cast<DWORD>(Ask(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
  // `kind` LVSIL_NORMAL, LVSIL_SMALL or LVSIL_STATE; the previous list of that kind.
  HIMAGELIST SetImageList(CImageList* images, int kind) {
    return reinterpret_cast<HIMAGELIST>(SendMessage(
        LVM_SETIMAGELIST, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(images ? images->GetSafeHandle() : nullptr)));
  }
  HIMAGELIST GetImageList(int kind) const {
    return reinterpret_cast<HIMAGELIST>(::SendMessage(m_hWnd, LVM_GETIMAGELIST, static_cast<WPARAM>(kind), 0));
  }
  // Sorts by the items' data with `compare`.
  BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
    return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, static_cast<WPARAM>(data), reinterpret_cast<LPARAM>(compare)));
  }

 private:
  int Ask(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return static_cast<int>(::SendMessage(m_hWnd, message, wParam, lParam));
  }
};
