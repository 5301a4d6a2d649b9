// A minimal in-process server: one class, no aggregation, a module-wide count of live objects.
#include <atomic>
#include <new>

#include "com/InprocServer.h"
#include "lxtestserver/TestClasses.h"

namespace lxtest {

std::atomic<LONG> sLiveObjects{0};
std::atomic<LONG> sLocks{0};

// Not exported: the tests look for it to see that the module hides its own symbols.
LONG LiveObjects() { return sLiveObjects.load(); }

// Hands out the interface found for a query (null when there is none), adding a reference.
HRESULT Answer(IUnknown* found, void** result) {
  if (!result) return E_POINTER;
  *result = found;
  if (!found) return E_NOINTERFACE;
  found->AddRef();
  return S_OK;
}

class CTestObject final : public ILxTestObject {
 public:
  CTestObject() { ++sLiveObjects; }
  ~CTestObject() { --sLiveObjects; }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    const bool known = iid == IID_IUnknown || iid == IID_ILxTestObject;
    return Answer(known ? this : nullptr, object);
  }
  ULONG AddRef() override { return ++mReferences; }
  ULONG Release() override {
    const ULONG left = --mReferences;
    if (left == 0) delete this;
    return left;
  }
  HRESULT GetLiveObjects(LONG* count) override {
    if (!count) return E_POINTER;
    *count = LiveObjects();
    return S_OK;
  }

 private:
  std::atomic<ULONG> mReferences{1};
};

// One factory for the module's life; its references do not count as objects.
class CTestFactory final : public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    const bool known = iid == IID_IUnknown || iid == IID_IClassFactory;
    return Answer(known ? this : nullptr, object);
  }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }

  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    CTestObject* created = new (std::nothrow) CTestObject;
    if (!created) return E_OUTOFMEMORY;
    const HRESULT result = created->QueryInterface(iid, object);
    created->Release();
    return result;
  }
  HRESULT LockServer(BOOL lock) override {
    lock ? ++sLocks : --sLocks;
    return S_OK;
  }
};

CTestFactory sFactory;

}  // namespace lxtest

HRESULT DllRegisterServer() {
  return RegisterInprocServer(CLSID_LxTestObject, u"Lustrex Test Object",
                              reinterpret_cast<const void*>(&DllRegisterServer));
}

HRESULT DllUnregisterServer() { return UnregisterInprocServer(CLSID_LxTestObject); }

HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (clsid != CLSID_LxTestObject) return CLASS_E_CLASSNOTAVAILABLE;
  return lxtest::sFactory.QueryInterface(iid, object);
}

HRESULT DllCanUnloadNow() { return lxtest::sLiveObjects == 0 && lxtest::sLocks == 0 ? S_OK : S_FALSE; }
