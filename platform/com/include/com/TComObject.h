#pragma once
// The reference count of the runtime's own objects, shared by every interface they implement.
// An object starts with one reference, which its maker hands out or releases.
#include <atomic>
#include <new>

#include "com/Unknown.h"

template <typename... Interfaces>
class TComObject : public Interfaces... {
 public:
  TComObject() = default;
  TComObject(const TComObject&) = delete;
  TComObject& operator=(const TComObject&) = delete;

  ULONG AddRef() override { return ++mReferences; }
  ULONG Release() override {
    const ULONG left = --mReferences;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~TComObject() = default;

  // Hands out the interface found for a query (null: there is none), adding a reference.
  static HRESULT Answer(IUnknown* found, void** object) {
    if (!object) return E_POINTER;
    *object = found;
    if (!found) return E_NOINTERFACE;
    found->AddRef();
    return S_OK;
  }

 private:
  std::atomic<ULONG> mReferences{1};
};

// A factory of a built-in class: a new object answering `iid`; no aggregation.
template <typename T>
HRESULT CreateComObject(IUnknown* outer, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  T* created = new (std::nothrow) T;
  if (!created) return E_OUTOFMEMORY;
  const HRESULT result = created->QueryInterface(iid, object);
  created->Release();
  return result;
}
