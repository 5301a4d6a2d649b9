/*
 * Packs arguments into list-view structures and sends them to the control. Mask bits tell the
 * control which fields count, so optional values are left out by leaving their bit off.
 */
#include "mfc/CListCtrl.h"

int CListCtrl::InsertColumn(int column, LPCSTR heading, int format, int width, int subItem) {
  LVCOLUMN description{};
  description.mask = LVCF_TEXT | LVCF_FMT;
  description.fmt = format;
  description.pszText = const_cast<LPSTR>(heading);
  // -1 stands for "not given", here and for subItem below.
  if (width != -1) {
    description.mask |= LVCF_WIDTH;
    description.cx = width;
  }
  if (subItem != -1) {
    description.mask |= LVCF_SUBITEM;
    description.iSubItem = subItem;
  }
  return Ask(LVM_INSERTCOLUMN, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&description));
}

int CListCtrl::InsertItem(int index, LPCSTR text, int image) {
  LVITEM item{};
  item.mask = LVIF_TEXT | (image >= 0 ? LVIF_IMAGE : 0);
  item.iItem = index;
  item.pszText = const_cast<LPSTR>(text);
  item.iImage = image;
  return InsertItem(&item);
}

CString CListCtrl::GetItemText(int index, int subItem) const {
  // The control answers the length copied, cut to the buffer between characters (up to 3 bytes
  // short of it): grow until the text is clearly whole.
  CString text;
  for (int room = 256;; room *= 2) {
    LVITEM item{};
    item.iSubItem = subItem;
    item.pszText = text.GetBuffer(room);
    // The size counts the terminator, which GetBuffer leaves room for beyond `room`.
    item.cchTextMax = room + 1;
    const int copied = Ask(LVM_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    text.ReleaseBuffer(copied);
    // With room for 256, a cut text has at least 253 bytes, so 252 or fewer is whole. From 253 on,
    // the read is repeated with 512.
    if (copied < room - 3) return text;
  }
}

BOOL CListCtrl::SetItemText(int index, int subItem, LPCSTR text) {
  LVITEM item{};
  item.iSubItem = subItem;
  item.pszText = const_cast<LPSTR>(text);
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

DWORD_PTR CListCtrl::GetItemData(int index) const {
  LVITEM item{};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  // A failed read answers 0, the same as a stored 0.
  return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
  LVITEM item{};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  item.lParam = static_cast<LPARAM>(data);
  return SetItem(&item);
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
  LVITEM item{};
  // Only the bits in `mask` change; the message takes the row from wParam.
  item.state = state;
  item.stateMask = mask;
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::GetItemRect(int index, LPRECT rect, UINT part) const {
  // The control reads the wanted part from `left` before it overwrites the rectangle.
  rect->left = static_cast<LONG>(part);
  return static_cast<BOOL>(Ask(LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}
