#pragma once
// An owned interface reference: released when the holder goes.
#include <cstddef>
#include <utility>

#include "com/Unknown.h"

template <typename T>
class TComPtr {
 public:
  TComPtr() = default;
  TComPtr(std::nullptr_t) {}
  // Adds a reference of its own.
  explicit TComPtr(T* object) : mObject(object) {
    if (mObject) mObject->AddRef();
  }
  // Takes over the reference that the caller holds.
  static TComPtr Adopt(T* object) {
    TComPtr taken;
    taken.mObject = object;
    return taken;
  }
  TComPtr(const TComPtr& other) : TComPtr(other.mObject) {}
  TComPtr(TComPtr&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
  TComPtr& operator=(TComPtr other) noexcept {
    std::swap(mObject, other.mObject);
    return *this;
  }
  ~TComPtr() {
    if (mObject) mObject->Release();
  }

  T* Get() const { return mObject; }
  T* operator->() const { return mObject; }
  explicit operator bool() const { return mObject != nullptr; }
  bool operator==(const TComPtr& other) const { return mObject == other.mObject; }

  // For an out parameter: lets go of the object held and receives the new reference.
  T** Receive() {
    *this = nullptr;
    return &mObject;
  }
  void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }
  // Hands the reference over to the caller.
  T* Detach() { return std::exchange(mObject, nullptr); }

 private:
  T* mObject = nullptr;
};

// The object's interface `iid`, or null.
template <typename T>
TComPtr<T> QueryAs(IUnknown* object, REFIID iid) {
  TComPtr<T> found;
  if (object && FAILED(object->QueryInterface(iid, found.ReceiveVoid()))) found.Detach();
  return found;
}
