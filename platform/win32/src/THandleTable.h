#pragma once
// The objects behind the handles this layer gives out. A handle is used only while its table holds it,
// so a closed or foreign handle is refused instead of dereferenced.
#include <memory>
#include <mutex>
#include <optional>
#include <set>

template <class T>
class THandleTable {
 public:
  // Keeps the object until Delete; the answer is its handle.
  T* Add(std::unique_ptr<T> object) {
    const std::lock_guard lock(mMutex);
    return *mObjects.insert(object.release()).first;
  }

  // Null when the handle is not live.
  T* Find(const void* handle) const {
    const std::lock_guard lock(mMutex);
    return mObjects.count(Object(handle)) ? Object(handle) : nullptr;
  }

  // A copy taken under the lock, for objects that may be closed on another thread meanwhile.
  std::optional<T> Copy(const void* handle) const {
    const std::lock_guard lock(mMutex);
    const auto found = mObjects.find(Object(handle));
    if (found == mObjects.end()) return std::nullopt;
    return **found;
  }

  // False when the handle is not live.
  bool Delete(const void* handle) {
    {
      const std::lock_guard lock(mMutex);
      if (!mObjects.erase(Object(handle))) return false;
    }
    delete Object(handle);
    return true;
  }

 private:
  static T* Object(const void* handle) { return static_cast<T*>(const_cast<void*>(handle)); }

  mutable std::mutex mMutex;
  std::set<T*> mObjects;
};
