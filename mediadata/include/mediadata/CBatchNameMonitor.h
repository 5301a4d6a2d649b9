#pragma once
// What the monitors that name the output files of a batch's items share: a batch, whose output
// type and item list they listen to. A new item is named when it is added, and every item again
// when the output container changes; binding a batch names nothing by itself.
#include "enginebase/CPersistList.h"
#include "mediadata/CModelMonitor.h"
#include "mediadata/CVideoType.h"
#include "mfc/CString.h"

template <class Batch, class Item, CPersistList* (Batch::*Items)()>
class CBatchNameMonitor : public CModelMonitor {
 public:
  CBatchNameMonitor() = default;
  // A copy listens to the same batch.
  CBatchNameMonitor(const CBatchNameMonitor& other) : CModelMonitor() { SetBatch(other.mBatch); }
  CBatchNameMonitor& operator=(const CBatchNameMonitor& other) {
    SetBatch(other.mBatch);
    return *this;
  }

  // Listens to the batch's item list and output type instead of the old ones'; null stops.
  void SetBatch(Batch* batch) {
    if (batch == mBatch) return;
    mBatch = batch;
    mItemList.Set(*this, batch ? (batch->*Items)() : nullptr);
    mOutputType.Set(*this, batch ? &batch->GetVideoType() : nullptr);
  }

  // Names one item's output file; nothing for null.
  virtual void UpdateFile(Item* item) = 0;
  // Every item, first to last.
  void UpdateAll() {
    CPersistList* items = mItemList.Get();
    for (int i = 0; items && i < items->GetItemCount(); ++i) UpdateFile(AsItem(items->GetAt(i)));
  }
  // Without a dot.
  virtual CString GetExtension() const = 0;

  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override {
    switch (code) {
      case kListItemAddedCode:
        UpdateFile(AsItem(reinterpret_cast<CPersistObject*>(value1)));
        return true;
      case kMediaInfoSplitterTypeCode:
        UpdateAll();
        return true;
      default:
        return CModelMonitor::Respond(code, sender, value1, value2);
    }
  }

 protected:
  const CVideoType* GetOutputType() const { return mOutputType.Get(); }

  // The list and the type are the batch's own: either going means the batch goes.
  void Forget(const CBroadcaster* gone) override {
    if (mItemList.Forget(gone) || mOutputType.Forget(gone)) SetBatch(nullptr);
  }

 private:
  // Anyone may add to a batch's list; only items of the batch's class are named.
  static Item* AsItem(CPersistObject* object) {
    return object && object->IsInstanceOf(Item::kType) ? static_cast<Item*>(object) : nullptr;
  }

  Batch* mBatch = nullptr;
  CWatchedPointer<CVideoType> mOutputType;
  CWatchedPointer<CPersistList> mItemList;
};
