/*
 * Serves the classes listed in g_Templates. GetClassObject finds the template for a class ID and
 * wraps it in a factory, whose CreateInstance builds the object through that template. sLocks is
 * shared by all factories, and CanUnloadNow weighs it together with the count of active objects.
 */
#include <new>

#include "dshowbase/CFactoryTemplate.h"

namespace {
std::atomic<LONG> sLocks{0};
}  // namespace

CClassFactory::CClassFactory(const CFactoryTemplate* factoryTemplate)
    : CBaseObject("class factory"), mTemplate(factoryTemplate) {}

HRESULT CClassFactory::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid != IID_IUnknown && iid != IID_IClassFactory) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  *object = static_cast<IClassFactory*>(this);
  AddRef();
  return S_OK;
}

ULONG CClassFactory::AddRef() { return ++mReferences; }

ULONG CClassFactory::Release() {
  // Kept in a local because the member is gone once the object has deleted itself.
  const ULONG left = --mReferences;
  if (left == 0) delete this;
  return left;
}

HRESULT CClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // An aggregating object keeps the inner object's own IUnknown.
  if (outer && iid != IID_IUnknown) return E_NOINTERFACE;
  HRESULT hr = S_OK;
  CUnknown* made = mTemplate->CreateInstance(outer, &hr);
  if (!made) return FAILED(hr) ? hr : E_OUTOFMEMORY;
  // A temporary reference for the query. If the query fails, the release below destroys the
  // object; if it succeeds, the caller's reference remains. The non-delegating calls count on the
  // object itself, not on the outer one.
  made->NonDelegatingAddRef();
  if (SUCCEEDED(hr)) hr = made->NonDelegatingQueryInterface(iid, object);
  made->NonDelegatingRelease();
  return hr;
}

HRESULT CClassFactory::LockServer(BOOL lock) {
  lock ? ++sLocks : --sLocks;
  return S_OK;
}

BOOL CClassFactory::IsLocked() { return sLocks > 0 ? TRUE : FALSE; }

HRESULT CClassFactory::GetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
  for (int i = 0; i < g_cTemplates; ++i) {
    if (!g_Templates[i].IsClassID(clsid)) continue;
    auto* factory = new (std::nothrow) CClassFactory(&g_Templates[i]);
    if (!factory) return E_OUTOFMEMORY;
    // The interface was checked above, so this query succeeds and gives the caller its reference
    // to the new factory.
    return factory->QueryInterface(iid, object);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT CClassFactory::CanUnloadNow() {
  return !IsLocked() && CBaseObject::ObjectsActive() == 0 ? S_OK : S_FALSE;
}
