#pragma once
// The Next/Reset walk of the enumerators over a fixed list of interface references.
#include <vector>

#include "TComPtr.h"

template <typename T>
class TEnumeratorItems {
 public:
  explicit TEnumeratorItems(std::vector<TComPtr<T>> items) : mItems(std::move(items)) {}

  // Up to `count` items with one reference each; S_FALSE when fewer were left. `fetched` may be
  // null only when one item is asked for.
  HRESULT Next(ULONG count, T** items, ULONG* fetched) {
    if (!items || (!fetched && count != 1)) return E_POINTER;
    ULONG given = 0;
    for (; given < count && mNext < mItems.size(); ++given) items[given] = TComPtr<T>(mItems[mNext++]).Detach();
    if (fetched) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  void Reset() { mNext = 0; }
  void Replace(std::vector<TComPtr<T>> items) {
    mItems = std::move(items);
    mNext = 0;
  }

 private:
  std::vector<TComPtr<T>> mItems;
  std::size_t mNext = 0;
};
