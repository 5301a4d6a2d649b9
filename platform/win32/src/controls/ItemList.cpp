/*
 * Keeps the items of a list in one vector and gives the list controls shared answers to their item
 * messages. A message argument first becomes an item, holding either text or bare data depending
 * on whether the list has strings, and is then added or searched for in that form. The string
 * setting and the sort order therefore have to be in place before the first item arrives. Indexes
 * are checked by the functions that answer messages, while plain element access is unchecked.
 */
#include "ItemList.h"

#include <algorithm>

#include "ControlSupport.h"

namespace controls {

int CItemList::Add(SListItem item) {
  // After the last item that does not come after the new one.
  int low = 0, high = Count();
  // Binary search for the upper bound, so equal items keep the order in which they were added.
  // Adding "b" to "b", "d" compares with "d" and sets high to 1, then with the equal "b" and sets
  // low to 1, which is the place. It depends on the list already being in order.
  while (mCompare && low < high) {
    const int middle = (low + high) / 2;
    if (mCompare(item, At(middle), middle) < 0)
      high = middle;
    else
      low = middle + 1;
  }
  const int at = mCompare ? low : Count();
  mItems.insert(mItems.begin() + at, std::move(item));
  return at;
}

int CItemList::Insert(int index, SListItem item) {
  if (index == -1) index = Count();
  if (index < 0 || index > Count()) return -1;
  mItems.insert(mItems.begin() + index, std::move(item));
  return index;
}

bool CItemList::Remove(int index) {
  if (!Valid(index)) return false;
  mItems.erase(mItems.begin() + index);
  return true;
}

int CItemList::Find(int start, const std::string& text, ULONG_PTR data, bool exact) const {
  const int count = Count();
  if (count == 0) return -1;
  // May equal `count` when `start` is the last item; the modulo below turns that into 0. With 3
  // items and start 1 the order is 2, 0, 1, so the start item itself is tried last.
  const int first = start < 0 || start >= count ? 0 : start + 1;
  for (int step = 0; step < count; ++step) {
    const int index = (first + step) % count;
    const SListItem& item = At(index);
    const bool match = !mHasStrings ? item.data == data
                       : exact      ? CompareNoCase(item.text, text) == 0
                                    : StartsWithNoCase(item.text, text);
    if (match) return index;
  }
  return -1;
}

int CItemList::Selected() const {
  for (int i = 0; i < Count(); ++i)
    if (At(i).selected) return i;
  return -1;
}

void CItemList::SelectOnly(int index) {
  // An index of -1 matches no item and so clears every mark.
  for (int i = 0; i < Count(); ++i) At(i).selected = i == index;
}

int CItemList::SelectedCount() const {
  return static_cast<int>(
      std::count_if(mItems.begin(), mItems.end(), [](const SListItem& i) { return i.selected; }));
}

CItemList::Compare ListOrder(HWND control, UINT type, bool hasStrings) {
  if (hasStrings)
    return [](const SListItem& a, const SListItem& b, int) { return CompareNoCase(a.text, b.text); };
  // Captures by value because the list keeps this function long after ListOrder has returned.
  return [control, type](const SListItem& a, const SListItem& b, int index) {
    COMPAREITEMSTRUCT compare{type, static_cast<UINT>(ControlId(control)), control, static_cast<UINT>(-1), a.data,
                              static_cast<UINT>(index), b.data, 0};
    return static_cast<int>(SendMessage(GetParent(control), WM_COMPAREITEM, compare.CtlID,
                                        reinterpret_cast<LPARAM>(&compare)));
  };
}

SListItem ItemArgument(const CItemList& list, LPARAM argument) {
  if (!list.HasStrings()) return SListItem{"", static_cast<ULONG_PTR>(argument), false, 0};
  return SListItem{TextArgument(argument), 0, false, 0};
}

LRESULT ReadItemText(const CItemList& list, int index, LPARAM buffer) {
  if (!list.Valid(index)) return -1;
  if (!list.HasStrings()) {
    *reinterpret_cast<ULONG_PTR*>(buffer) = list.At(index).data;
    return sizeof(ULONG_PTR);
  }
  return CopyOutUnbounded(list.At(index).text, buffer);
}

LRESULT ItemTextLength(const CItemList& list, int index) {
  if (!list.Valid(index)) return -1;
  return list.HasStrings() ? static_cast<LRESULT>(list.At(index).text.size())
                           : static_cast<LRESULT>(sizeof(ULONG_PTR));
}

LRESULT FindItem(const CItemList& list, int start, LPARAM argument, bool exact) {
  const SListItem wanted = ItemArgument(list, argument);
  return list.Find(start, wanted.text, wanted.data, exact);
}

LRESULT ItemData(const CItemList& list, int index) {
  // Stored data of -1 looks the same as the error answer.
  return list.Valid(index) ? static_cast<LRESULT>(list.At(index).data) : -1;
}

LRESULT SetItemData(CItemList& list, int index, LPARAM data) {
  if (!list.Valid(index)) return -1;
  list.At(index).data = static_cast<ULONG_PTR>(data);
  return TRUE;
}

// Call this while the item is still in the list: its data goes into the message, and `index` is
// not checked here.
void SendDeleteItem(HWND control, UINT type, const CItemList& list, int index) {
  DELETEITEMSTRUCT deleted{type, static_cast<UINT>(ControlId(control)), static_cast<UINT>(index),
                           control, list.At(index).data};
  SendMessage(GetParent(control), WM_DELETEITEM, deleted.CtlID, reinterpret_cast<LPARAM>(&deleted));
}

}  // namespace controls
