/*
 * Counts the live objects of the module and gives each its reference count and basic interface
 * lookup, for use alone or inside an outer object.
 */
#include "dshowbase/CUnknown.h"

namespace {
std::atomic<LONG> sObjectsActive{0};
}  // namespace

CBaseObject::CBaseObject(LPCSTR) { ++sObjectsActive; }

CBaseObject::~CBaseObject() { --sObjectsActive; }

LONG CBaseObject::ObjectsActive() { return sObjectsActive.load(); }

HRESULT GetInterface(LPUNKNOWN unknown, void** object) {
  if (!object) return E_POINTER;
  *object = unknown;
  unknown->AddRef();
  return S_OK;
}

// Without an outer object the object is its own owner, through mInner.
CUnknown::CUnknown(LPCSTR name, LPUNKNOWN outer) : CBaseObject(name), mOwner(outer ? outer : &mInner) {}

HRESULT CUnknown::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  // IUnknown is always the inner one, so an outer object can hold this object without going
  // through itself.
  if (iid == IID_IUnknown) return GetInterface(&mInner, object);
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG CUnknown::NonDelegatingAddRef() { return static_cast<ULONG>(++mReferences); }

ULONG CUnknown::NonDelegatingRelease() {
  const LONG left = --mReferences;
  if (left == 0) {
    // A reference taken and dropped again while the destructor runs must not delete twice.
    mReferences = 1;
    delete this;
  }
  return static_cast<ULONG>(left);
}
