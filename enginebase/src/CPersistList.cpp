#include "enginebase/CPersistList.h"

#include "enginebase/CMetaClassController.h"
#include "enginebase/CPersistStorage.h"

CPersistList::CPersistList(bool ownsItems, LONG itemType)
    : mOwnsItems(ownsItems), mItemType(itemType) {}

CPersistList::~CPersistList() { Clean(); }

CPersistList& CPersistList::operator=(const CPersistList& other) {
  if (this == &other) return *this;
  CPersistObject::operator=(other);
  Clean();
  for (int i = 0; i < other.GetItemCount(); ++i) Add(other.GetAt(i)->Clone());
  return *this;
}

CPersistObject* CPersistList::Create() { return new CPersistList(true); }

bool CPersistList::IsInstanceOf(LONG type) const {
  return type == kPersistListType || CPersistObject::IsInstanceOf(type);
}

void CPersistList::Clean() {
  for (int i = GetItemCount() - 1; i >= 0; --i) {
    CPersistObject* item = GetAt(i);
    Remove(item);
    if (mOwnsItems) delete item;
  }
}

CPersistObject* CPersistList::Clone() const {
  auto* copy = new CPersistList(true, mItemType);
  *copy = *this;
  return copy;
}

void CPersistList::SaveSelf(CPersistStorage& storage) const {
  CPersistObject::SaveSelf(storage);
  storage.Save(static_cast<LONG>(GetItemCount()));
  for (int i = 0; i < GetItemCount(); ++i) {
    const CPersistObject* item = GetAt(i);
    storage.Save(item->GetObjectType());
    item->Save(storage);
  }
}

void CPersistList::LoadSelf(CPersistStorage& storage) {
  CPersistObject::LoadSelf(storage);
  LONG count = 0;
  storage.Load(count);
  for (LONG i = 0; i < count; ++i) {
    LONG type = 0;
    storage.Load(type);
    CPersistObject* item = CMetaClassController::CreateOne(type);
    // An item too deep is not kept either, so that what was loaded saves as a list that loads.
    if (!Holds(item) || storage.IsNestingFull()) {
      // A record has no stored length, so nothing after one that is not read can be.
      delete item;
      storage.SetFailed();
      return;
    }
    item->Load(storage);
    Add(item);
  }
}

// Holders cast their items to the item type, so a file must not slip in another class.
bool CPersistList::Holds(const CPersistObject* item) const {
  return item && (mItemType == 0 || item->IsInstanceOf(mItemType));
}

void CPersistList::AddAt(CPersistObject* item, int index) {
  mItems.Add(item, index);
  Notify(kListItemAddedCode, reinterpret_cast<LONG_PTR>(item), index);
}

void CPersistList::Add(CPersistObject* item) {
  mItems.Add(item);
  Notify(kListItemAddedCode, reinterpret_cast<LONG_PTR>(item), -1);
}

void CPersistList::Remove(CPersistObject* item) {
  mItems.Remove(item);
  Notify(kListItemRemovedCode, reinterpret_cast<LONG_PTR>(item), 0);
}
