/*
 * Enumerates the devices of a category and binds one to a filter. ForEachDevice drives the walk
 * and reads the names of each moniker it reaches; BindDevice ends it at the first accepted moniker
 * that binds, and BindByNames only supplies the name test.
 */
#include "DeviceSearch.h"

#include "com/PropertyBag.h"
#include "com/Runtime.h"
#include "com/Variant.h"
#include "dshow/Devices.h"
#include "enginebase/UStringBuffer.h"
#include "mediaruntime/TComRef.h"

namespace {

SDeviceNames NamesOf(IMoniker* moniker) {
  SDeviceNames names;
  LPOLESTR display = nullptr;
  if (SUCCEEDED(moniker->GetDisplayName(nullptr, nullptr, &display)) && display) {
    names.displayName = UStringBuffer::ToMultiByte(display);
    // The moniker allocated the string with the COM task allocator, so it is freed here once
    // copied.
    CoTaskMemFree(display);
  }
  TComRef<IPropertyBag> bag;
  if (FAILED(moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, bag.ReceiveVoid())) || !bag) return names;
  VARIANT value;
  VariantInit(&value);
  if (SUCCEEDED(bag->Read(u"FriendlyName", &value, nullptr)) && value.vt == VT_BSTR && value.bstrVal) {
    names.friendlyName = UStringBuffer::ToMultiByte(value.bstrVal);
    names.hasFriendlyName = true;
  }
  // Frees the string after the copy, and also a value of another type that was not used.
  VariantClear(&value);
  return names;
}

}  // namespace

void ForEachDevice(REFCLSID category, const std::function<bool(IMoniker*, const SDeviceNames&)>& visit) {
  TComRef<ICreateDevEnum> devices;
  TComRef<IEnumMoniker> monikers;
  // The enumerator call is compared with S_OK because an empty category yields S_FALSE, a success
  // code without an enumerator.
  if (FAILED(CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_ICreateDevEnum,
                              devices.ReceiveVoid())) ||
      !devices || devices->CreateClassEnumerator(category, monikers.Receive(), 0) != S_OK || !monikers)
    return;
  monikers->Reset();
  IMoniker* moniker = nullptr;
  ULONG fetched = 0;
  while (monikers->Next(1, &moniker, &fetched) == S_OK && fetched == 1 && moniker) {
    TComRef<IMoniker> held(moniker);
    if (!visit(moniker, NamesOf(moniker))) return;
  }
}

IBaseFilter* BindDevice(REFCLSID category, const std::function<bool(const SDeviceNames&)>& takes) {
  IBaseFilter* bound = nullptr;
  ForEachDevice(category, [&](IMoniker* moniker, const SDeviceNames& names) {
    IBaseFilter* filter = nullptr;
    if (takes(names) &&
        SUCCEEDED(moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&filter))) &&
        filter)
      bound = filter;
    // Keeps the walk going after a rejected moniker or a failed binding.
    return bound == nullptr;
  });
  return bound;
}

IBaseFilter* BindByNames(REFCLSID category, const char* friendlyName, const char* displayName) {
  return BindDevice(category, [&](const SDeviceNames& names) {
    // displayName must not be null, as its first character is read; an empty string skips that
    // comparison.
    return names.hasFriendlyName && names.friendlyName == friendlyName &&
           (!*displayName || names.displayName == displayName);
  });
}
