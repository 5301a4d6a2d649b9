#pragma once
// The item list of list boxes and combo boxes: texts (or, for owner-drawn lists without
// strings, only the item data), item data, selection marks, sorted insertion and searches.
#include <functional>
#include <string>
#include <vector>

#include "win32/Types.h"

struct HWND__;
using HWND = HWND__*;

namespace controls {

struct SListItem {
  std::string text;
  ULONG_PTR data = 0;
  bool selected = false;
  UINT height = 0;  // an owner-drawn item of its own height; 0: the list's
};

class CItemList {
 public:
  // Sorted lists place new items by `compare` of the item being added with one in the list at
  // `index` (negative: the new one comes first).
  using Compare = std::function<int(const SListItem& added, const SListItem& listed, int index)>;
  void SetSorted(Compare compare) { mCompare = std::move(compare); }
  // Without strings the items are found by their data.
  void SetHasStrings(bool hasStrings) { mHasStrings = hasStrings; }
  bool HasStrings() const { return mHasStrings; }

  int Count() const { return static_cast<int>(mItems.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  SListItem& At(int index) { return mItems[static_cast<std::size_t>(index)]; }
  const SListItem& At(int index) const { return mItems[static_cast<std::size_t>(index)]; }

  // At its sorted place, or at the end; returns the index.
  int Add(SListItem item);
  // At `index` (-1: the end) without sorting; -1 for an index past the end.
  int Insert(int index, SListItem item);
  bool Remove(int index);
  void Clear() { mItems.clear(); }

  // The first item after `start` (-1: from the first), wrapping round, whose text starts with
  // `text` or equals it (case-insensitive); without strings, whose data equals `data`. -1 if none.
  int Find(int start, const std::string& text, ULONG_PTR data, bool exact) const;

  // The single selection: the one selected item, or -1.
  int Selected() const;
  void SelectOnly(int index);
  int SelectedCount() const;

 private:
  std::vector<SListItem> mItems;
  Compare mCompare;
  bool mHasStrings = true;
};

// The order of a sorted list: by text (case-insensitive), or by the parent's WM_COMPAREITEM
// answer for an owner-drawn list without strings, where the item being added is item -1.
CItemList::Compare ListOrder(HWND control, UINT type, bool hasStrings);

// Reads an item argument: the text, or for a list without strings the data itself.
SListItem ItemArgument(const CItemList& list, LPARAM argument);

// The answers list boxes and combo boxes give alike: -1 (their LB_ERR and CB_ERR) for an index
// outside the list. A list without strings reads and finds item data instead of texts.
LRESULT ReadItemText(const CItemList& list, int index, LPARAM buffer);
LRESULT ItemTextLength(const CItemList& list, int index);
LRESULT FindItem(const CItemList& list, int start, LPARAM argument, bool exact);
LRESULT ItemData(const CItemList& list, int index);
LRESULT SetItemData(CItemList& list, int index, LPARAM data);
// WM_DELETEITEM to the parent of an owner-drawn list for the item about to go.
void SendDeleteItem(HWND control, UINT type, const CItemList& list, int index);

}  // namespace controls
