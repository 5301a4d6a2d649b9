#pragma once
// The values of a registration record as named properties: REG_SZ values read as VT_BSTR, REG_DWORD
// values as VT_I4.
#include <string>

#include "com/TComObject.h"
#include "com/PropertyBag.h"

class CRegistryPropertyBag final : public TComObject<IPropertyBag> {
 public:
  explicit CRegistryPropertyBag(std::string keyPath) : mKeyPath(std::move(keyPath)) {}

  HRESULT QueryInterface(REFIID iid, void** object) override;
  // The registry's error for a missing value; E_FAIL for a value of another type than the one
  // asked for, or of a type no variant here holds (such as the binary FilterData).
  HRESULT Read(LPCOLESTR name, VARIANT* value, IErrorLog* errorLog) override;

 private:
  std::string mKeyPath;
};
