#pragma once
// What was read from the files used last, by canonical path, and the paths as given that led there.
// At most `capacity` files are kept: remembering one more lets the least recently used go, with
// every path that led to it, so a process that reads many files holds only the last few. Paths that
// lead to the kept files are bounded too (kPathsPerFile each on average); when they overflow they
// are all forgotten, which costs each reader one realpath. Not locked: the owner locks.
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

template <class TValue>
class TSnapshotCache {
 public:
  static constexpr std::size_t kPathsPerFile = 4;

  explicit TSnapshotCache(std::size_t capacity) : mCapacity(capacity) {}

  // What `path` led to when it was remembered, now the most recently used; null when not kept.
  TValue* Find(const std::string& path) {
    const auto canonical = mPaths.find(path);
    if (canonical == mPaths.end()) return nullptr;
    const auto entry = mEntries.find(canonical->second);
    if (entry == mEntries.end()) return nullptr;
    mUses.splice(mUses.begin(), mUses, entry->second.use);
    return &entry->second.value;
  }

  // Keeps `value` for `canonical`, which `path` leads to, in place of what was kept for it.
  TValue& Remember(const std::string& path, const std::string& canonical, TValue value) {
    if (mPaths.size() >= kPathsPerFile * mCapacity && !mPaths.count(path)) mPaths.clear();
    mPaths[path] = canonical;
    auto entry = mEntries.find(canonical);
    if (entry != mEntries.end()) {
      mUses.splice(mUses.begin(), mUses, entry->second.use);
      entry->second.value = std::move(value);
      return entry->second.value;
    }
    if (mEntries.size() >= mCapacity) Evict(mUses.back());
    mUses.push_front(canonical);
    return mEntries.emplace(canonical, SEntry{std::move(value), mUses.begin()}).first->second.value;
  }

  std::size_t GetFileCount() const { return mEntries.size(); }
  std::size_t GetPathCount() const { return mPaths.size(); }

 private:
  struct SEntry {
    TValue value;
    std::list<std::string>::iterator use;
  };

  void Evict(std::string canonical) {
    for (auto path = mPaths.begin(); path != mPaths.end();)
      path = path->second == canonical ? mPaths.erase(path) : std::next(path);
    mUses.erase(mEntries.at(canonical).use);
    mEntries.erase(canonical);
  }

  std::size_t mCapacity;
  std::list<std::string> mUses;                         // canonical paths, the most recent first
  std::unordered_map<std::string, SEntry> mEntries;     // by canonical path
  std::unordered_map<std::string, std::string> mPaths;  // canonical path by the path as given
};
