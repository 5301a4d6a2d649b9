#pragma once
// The moniker of one registered filter or device: the record "CLSID\{category}\Instance\<name>".
// Binding makes the filter of its "CLSID" value; its storage is the record's property bag; its
// display name is "@device:cm:{category}\<name>" for the compressor categories and
// "@device:sw:{category}\<name>" for every other.
#include <string>

#include "com/TComObject.h"
#include "com/Moniker.h"

class CDeviceMoniker final : public TComObject<IMoniker> {
 public:
  CDeviceMoniker(REFCLSID category, std::string instance);

  HRESULT QueryInterface(REFIID iid, void** object) override;
  // REGDB_E_CLASSNOTREG when the record is gone or names no class id; else CoCreateInstance's answer.
  HRESULT BindToObject(IBindCtx* context, IMoniker* left, REFIID iid, void** object) override;
  // IPropertyBag only.
  HRESULT BindToStorage(IBindCtx* context, IMoniker* left, REFIID iid, void** object) override;
  HRESULT GetDisplayName(IBindCtx* context, IMoniker* left, LPOLESTR* displayName) override;

 private:
  CLSID mCategory;
  std::string mInstance;
};
