#pragma once
// An ordered array of untyped pointers; never owns what it points to.
#include "enginebase/CHandle.h"

class CPointerList {
 public:
  using CompareFunction = int (*)(const void* existing, const void* added);

  CPointerList() = default;
  CPointerList(const CPointerList&) = delete;
  virtual ~CPointerList() = default;

  CPointerList& operator=(const CPointerList& other);

  // Existing entries are not reordered.
  void SetCompareFunction(CompareFunction compare) { mCompare = compare; }

  // With a compare function, inserts before the first entry that compares greater; else appends.
  int Add(const void* p);
  // Out-of-range indices append.
  int Add(const void* p, int index);
  void Remove(const void* p);
  void RemoveAt(int index);
  void RemoveAll();

  void* GetAt(int index) const;
  int GetIndex(const void* p) const;
  void* GetNext(const void* p) const;
  void* GetPrevious(const void* p) const;
  int GetItemCount() const { return static_cast<int>(mEntries.GetSize() / sizeof(void*)); }

 private:
  void** Slots() const { return reinterpret_cast<void**>(mEntries.GetBuffer()); }

  CompareFunction mCompare = nullptr;
  CHandle mEntries;
};
