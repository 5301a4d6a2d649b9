#pragma once
// A plain COM object for tests: answers IUnknown only and counts the objects alive.
#include <atomic>

#include "com/Unknown.h"

class CFakeObject final : public IUnknown {
 public:
  CFakeObject() { ++sAlive; }
  ~CFakeObject() { --sAlive; }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = iid == IID_IUnknown ? this : nullptr;
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++mReferences; }
  ULONG Release() override {
    const ULONG left = --mReferences;
    if (left == 0) delete this;
    return left;
  }

  // A new object answering `iid`, as a class factory makes it.
  static HRESULT Make(REFIID iid, void** object) {
    auto* made = new CFakeObject;
    const HRESULT result = made->QueryInterface(iid, object);
    made->Release();
    return result;
  }

  static inline std::atomic<int> sAlive{0};

 private:
  std::atomic<ULONG> mReferences{1};
};
