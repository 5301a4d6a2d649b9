#pragma once
// Monikers name an object that can be made on demand (the device enumerator hands out one per
// installed device or codec). Only the binding and naming methods are declared.
#include "com/Unknown.h"

struct IBindCtx;

struct IMoniker : IUnknown {
  // The named object itself, answering `iid`.
  virtual HRESULT BindToObject(IBindCtx* context, IMoniker* left, REFIID iid, void** object) = 0;
  // Storage about the object, such as its IPropertyBag.
  virtual HRESULT BindToStorage(IBindCtx* context, IMoniker* left, REFIID iid, void** object) = 0;
  // A CoTaskMemAlloc text that the caller frees with CoTaskMemFree.
  virtual HRESULT GetDisplayName(IBindCtx* context, IMoniker* left, LPOLESTR* displayName) = 0;
};
inline constexpr IID IID_IMoniker = MakeGuid("{0000000F-0000-0000-C000-000000000046}");

struct IEnumMoniker : IUnknown {
  // Up to `count` monikers, one reference each; S_FALSE when fewer were left.
  virtual HRESULT Next(ULONG count, IMoniker** monikers, ULONG* fetched) = 0;
  virtual HRESULT Reset() = 0;
};
inline constexpr IID IID_IEnumMoniker = MakeGuid("{00000102-0000-0000-C000-000000000046}");
