#pragma once
// A persistent list of persistent objects that announces every added and removed item.
#include "enginebase/CPersistObject.h"
#include "enginebase/CPointerList.h"

constexpr LONG kPersistListType = MakeFourCharCode("list");
// value1 the item, value2 the index as passed to AddAt (-1 from Add).
constexpr LONG kListItemAddedCode = MakeFourCharCode("lisu");
// value1 the item, value2 0; sent even when the item was not in the list.
constexpr LONG kListItemRemovedCode = MakeFourCharCode("lisv");

class CPersistList : public CPersistObject {
 public:
  // An owning list deletes the items it cleans out (on Clean, assignment, Load, destruction).
  // A list with an item type (not 0) loads only objects that are instances of it.
  explicit CPersistList(bool ownsItems, LONG itemType = 0);
  CPersistList(const CPersistList&) = delete;
  // Cleans, then adds a clone of each of the other's items; the ownership flag and the item type
  // stay.
  CPersistList& operator=(const CPersistList& other);
  ~CPersistList() override;

  // The registered factory: a new owning list.
  static CPersistObject* Create();

  LONG GetObjectType() const override { return kPersistListType; }
  bool IsInstanceOf(LONG type) const override;
  bool IsList() const override { return true; }
  // Removes every item from the last to the first, each announced.
  void Clean() override;
  // An owning list of clones.
  CPersistObject* Clone() const override;
  // Item count, then each item's type code and record.
  void SaveSelf(CPersistStorage& storage) const override;
  // Stops at the first item of an unknown type code, of a class other than the item type, or
  // nested deeper than CPersistStorage::kMaxNesting, keeping the items read before it, and marks the storage failed so that the caller can tell a
  // partial list from a whole one.
  void LoadSelf(CPersistStorage& storage) override;

  // An index below 0 or above the count appends.
  virtual void AddAt(CPersistObject* item, int index);
  virtual void Add(CPersistObject* item);
  // The item is not deleted.
  virtual void Remove(CPersistObject* item);

  int GetIndex(const CPersistObject* item) const { return mItems.GetIndex(item); }
  CPersistObject* GetAt(int index) const {
    return static_cast<CPersistObject*>(mItems.GetAt(index));
  }
  int GetItemCount() const { return mItems.GetItemCount(); }
  LONG GetItemType() const { return mItemType; }

 private:
  bool Holds(const CPersistObject* item) const;

  CPointerList mItems;
  bool mOwnsItems;
  LONG mItemType;
};
