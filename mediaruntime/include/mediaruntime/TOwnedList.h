#pragma once
// An ordered list that owns its records: the catalogue's devices and compressors, a compressor's
// settings, a probe's findings. With a compare function a record goes in before the first one
// that compares greater than it (so after its equals), else at the end; records leave it only
// handed back to a caller, or deleted with it.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

template <typename Record>
class TOwnedList {
 public:
  // Above 0 when `existing` goes after `added`.
  using Compare = int (*)(const void* existing, const void* added);

  explicit TOwnedList(Compare compare = nullptr) : mCompare(compare) {}

  // Takes the record; answers it (null stays out).
  Record* Add(std::unique_ptr<Record> record) {
    if (!record) return nullptr;
    auto at = mRecords.end();
    if (mCompare)
      at = std::find_if(mRecords.begin(), mRecords.end(),
                        [&](const std::unique_ptr<Record>& existing) { return mCompare(existing.get(), record.get()) > 0; });
    return mRecords.insert(at, std::move(record))->get();
  }
  // Hands the record back to the caller; null when it is not listed.
  std::unique_ptr<Record> Remove(const Record* record) {
    const auto at = std::find_if(mRecords.begin(), mRecords.end(),
                                 [&](const std::unique_ptr<Record>& each) { return each.get() == record; });
    if (at == mRecords.end()) return nullptr;
    std::unique_ptr<Record> removed = std::move(*at);
    mRecords.erase(at);
    return removed;
  }
  // Hands every record back, in order, and is empty.
  std::vector<std::unique_ptr<Record>> TakeAll() { return std::exchange(mRecords, {}); }
  void Clear() { mRecords.clear(); }

  int GetCount() const { return static_cast<int>(mRecords.size()); }
  // Null outside the range.
  Record* GetAt(int index) const {
    return index >= 0 && index < GetCount() ? mRecords[static_cast<std::size_t>(index)].get() : nullptr;
  }

 private:
  Compare mCompare;
  std::vector<std::unique_ptr<Record>> mRecords;
};
