#pragma once
// Named properties of an object, such as a device's "FriendlyName" and "CLSID".
#include "com/Unknown.h"
#include "com/Variant.h"

struct IErrorLog;

struct IPropertyBag : IUnknown {
  // A VT_EMPTY variant takes the property's own type; a typed one asks for that type. The caller
  // owns the value and frees it with VariantClear.
  virtual HRESULT Read(LPCOLESTR name, VARIANT* value, IErrorLog* errorLog) = 0;
};
inline constexpr IID IID_IPropertyBag = MakeGuid("{55272A00-42CB-11CE-8135-00AA004BB851}");

// An object that takes its settings from a property bag: a device's filter, from its moniker.
struct IPersistPropertyBag : IUnknown {
  virtual HRESULT Load(IPropertyBag* bag, IErrorLog* errorLog) = 0;
};
inline constexpr IID IID_IPersistPropertyBag = MakeGuid("{37D84F60-42CB-11CE-8135-00AA004BB851}");
