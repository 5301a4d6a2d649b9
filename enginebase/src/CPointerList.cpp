/*
 * Keeps pointers as consecutive slots in a byte buffer and does not delete what they point to.
 * Lookups by pointer walk the slots from the front, so of duplicates the first one counts.
 */
#include "enginebase/CPointerList.h"

#include <cstring>

CPointerList& CPointerList::operator=(const CPointerList& other) {
  mCompare = other.mCompare;
  mEntries = other.mEntries;
  return *this;
}

// With a compare function the pointer goes before the first greater entry, so equals keep their
// order of arrival: adding 3 to 1, 3, 3, 5 gives index 3. This relies on the list being sorted
// already.
int CPointerList::Add(const void* p) {
  const int count = GetItemCount();
  int index = count;
  if (mCompare) {
    for (int i = 0; i < count; ++i) {
      if (mCompare(Slots()[i], p) > 0) {
        index = i;
        break;
      }
    }
  }
  return Add(p, index);
}

// An index out of range appends; the index actually used is returned.
int CPointerList::Add(const void* p, int index) {
  const int count = GetItemCount();
  if (index < 0 || index > count) index = count;
  void* slot = const_cast<void*>(p);
  mEntries.Insert(reinterpret_cast<const unsigned char*>(&slot), sizeof slot,
                  static_cast<ULONG>(index) * sizeof slot);
  return index;
}

// An absent pointer gives index -1, which RemoveAt ignores.
void CPointerList::Remove(const void* p) { RemoveAt(GetIndex(p)); }

void CPointerList::RemoveAt(int index) {
  const int count = GetItemCount();
  if (index < 0 || index >= count) return;
  void** slots = Slots();
  std::memmove(slots + index, slots + index + 1, (count - index - 1) * sizeof(void*));
  mEntries.SetSize(mEntries.GetSize() - sizeof(void*));
}

void CPointerList::RemoveAll() { mEntries.Clean(); }

void* CPointerList::GetAt(int index) const {
  return index >= 0 && index < GetItemCount() ? Slots()[index] : nullptr;
}

int CPointerList::GetIndex(const void* p) const {
  const int count = GetItemCount();
  for (int i = 0; i < count; ++i)
    if (Slots()[i] == p) return i;
  return -1;
}

void* CPointerList::GetNext(const void* p) const {
  const int index = GetIndex(p);
  return index < 0 ? nullptr : GetAt(index + 1);
}

void* CPointerList::GetPrevious(const void* p) const {
  const int index = GetIndex(p);
  // Covers both an absent pointer (-1) and the first entry (0).
  return index <= 0 ? nullptr : GetAt(index - 1);
}
