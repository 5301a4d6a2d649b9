#pragma once
// A conversion list: shared output settings, the output folder (the output file of the writer
// part) and the items, which the list owns.
#include "enginebase/CPersistList.h"
#include "mediadata/CAudioReader.h"
#include "mediadata/CAudioWriter.h"

class CMediaBatch : public CPersistClass<CMediaBatch, CAudioWriter> {
 public:
  static constexpr LONG kType = MakeFourCharCode("mebc");
  static const CMetaClass sMetaClass;

  CMediaBatch();
  CMediaBatch(const CMediaBatch& other);
  CMediaBatch& operator=(const CMediaBatch& other) = default;

  // Appended; the list announces it (kListItemAddedCode, index -1) and owns it from then on.
  void AddFile(CAudioReader* item);
  // Taken out without being deleted (kListItemRemovedCode): the caller owns it again.
  void RemoveFile(CAudioReader* item);
  // Null outside 0 to the count - 1.
  CAudioReader* GetFile(int index) const;
  // -1 when the item is not in this list.
  int GetFileIndex(const CAudioReader* item) const { return mFiles.GetIndex(item); }
  int GetFileCount() const { return mFiles.GetItemCount(); }
  // For list displays, which listen to it.
  CPersistList* GetFiles() { return &mFiles; }

  // Also removes and deletes every item.
  void Clean() override;
  void SaveSelf(CPersistStorage& storage) const override;
  // Reads only list items (CAudioReader): an item of any other class ends the list and marks
  // the storage failed.
  void LoadSelf(CPersistStorage& storage) override;

 private:
  CPersistList mFiles;
};
