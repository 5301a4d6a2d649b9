#pragma once
// The COM object base of filters, pins, allocators, enumerators and property pages: reference
// counting, interface lookup, aggregation, and a count of the objects alive in the module.
#include <atomic>

#include "com/Unknown.h"

// The object's own interface lookup and reference count, whichever outer object it serves.
struct INonDelegatingUnknown {
  virtual HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG NonDelegatingAddRef() = 0;
  virtual ULONG NonDelegatingRelease() = 0;

 protected:
  ~INonDelegatingUnknown() = default;
};

// Every object of the base classes counts itself while it lives (thread-safe), so a module can
// tell whether any of its objects is still in use.
class CBaseObject {
 public:
  // The name is a debugging aid and is not kept.
  explicit CBaseObject(LPCSTR name);
  CBaseObject(const CBaseObject&) = delete;
  CBaseObject& operator=(const CBaseObject&) = delete;
  virtual ~CBaseObject();

  static LONG ObjectsActive();
};

// Hands out `unknown` as the interface asked for, adding one reference.
HRESULT GetInterface(LPUNKNOWN unknown, void** object);

class CUnknown : public INonDelegatingUnknown, public CBaseObject {
 public:
  // `outer` is the aggregating object, or null; the count starts at 0, so the creator takes the
  // first reference.
  CUnknown(LPCSTR name, LPUNKNOWN outer);

  // What the object's interfaces delegate their IUnknown calls to: the aggregating object, or
  // the object's own non-delegating IUnknown.
  LPUNKNOWN GetOwner() const { return mOwner; }

  // IUnknown only; derived classes add their interfaces and end with this.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;
  ULONG NonDelegatingAddRef() override;
  // The last reference deletes the object.
  ULONG NonDelegatingRelease() override;

 private:
  // The non-delegating IUnknown as an interface pointer: what an aggregating object holds, and
  // the identity of an object that is not aggregated.
  class CInner final : public IUnknown {
   public:
    explicit CInner(CUnknown& object) : mObject(object) {}
    HRESULT QueryInterface(REFIID iid, void** object) override {
      return mObject.NonDelegatingQueryInterface(iid, object);
    }
    ULONG AddRef() override { return mObject.NonDelegatingAddRef(); }
    ULONG Release() override { return mObject.NonDelegatingRelease(); }

   private:
    CUnknown& mObject;
  };

  std::atomic<LONG> mReferences{0};
  CInner mInner{*this};
  IUnknown* const mOwner;
};

// The IUnknown methods of a class whose interfaces delegate to the owner.
#define DECLARE_IUNKNOWN                                                                         \
  HRESULT QueryInterface(REFIID iid, void** object) override {                                 \
    return GetOwner()->QueryInterface(iid, object);                                            \
  }                                                                                            \
  ULONG AddRef() override { return GetOwner()->AddRef(); }                                     \
  ULONG Release() override { return GetOwner()->Release(); }
