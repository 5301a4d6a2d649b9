#pragma once
// One COM reference held for a scope, and the release of the runtime's owned raw references.
#include <utility>

#include "com/Unknown.h"

template <typename T>
class TComRef {
 public:
  TComRef() = default;
  // Takes over the reference.
  explicit TComRef(T* object) : mObject(object) {}
  TComRef(TComRef&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
  TComRef& operator=(TComRef&& other) noexcept {
    if (this != &other) {
      Reset();
      mObject = std::exchange(other.mObject, nullptr);
    }
    return *this;
  }
  TComRef(const TComRef&) = delete;
  TComRef& operator=(const TComRef&) = delete;
  ~TComRef() { Reset(); }

  T* Get() const { return mObject; }
  T* operator->() const { return mObject; }
  explicit operator bool() const { return mObject != nullptr; }

  // Where a call writes a new reference; the one held goes first.
  T** Receive() {
    Reset();
    return &mObject;
  }
  void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }
  // Hands the reference to the caller.
  T* Detach() { return std::exchange(mObject, nullptr); }
  void Reset() {
    if (mObject) std::exchange(mObject, nullptr)->Release();
  }

 private:
  T* mObject = nullptr;
};

// The object's interface `iid` as T, or null.
template <typename T>
TComRef<T> QueryRef(IUnknown* object, REFIID iid) {
  TComRef<T> result;
  if (object) object->QueryInterface(iid, result.ReceiveVoid());
  return result;
}

// Releases an owned reference and clears it.
template <typename T>
void ReleaseRef(T*& object) {
  if (object) std::exchange(object, nullptr)->Release();
}
