/*
 * Turns one listed device into a working capture filter. BindToObject creates the filter from the
 * stored class id, obtains a property bag from the moniker's own BindToStorage and has the filter
 * load it, and only then fetches the interface the caller wants. The bag answers reads from its
 * own copy of the device, converting the UTF-8 strings to BSTRs.
 */
#include "CLiveDeviceMoniker.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "com/Runtime.h"
#include "dshow/Filters.h"
#include "win32/CodePage.h"

namespace {

class CDevicePropertyBag final : public TComObject<IPropertyBag> {
 public:
  explicit CDevicePropertyBag(const SLiveDevice& device) : mDevice(device) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    return Answer(iid == IID_IUnknown || iid == IID_IPropertyBag ? this : nullptr, object);
  }
  HRESULT Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override {
    if (!name || !value) return E_POINTER;
    const std::u16string asked(name);
    // Names are compared exactly, case included; one that matches nothing leaves text null and is
    // refused with E_INVALIDARG.
    const std::string* text = asked == u"FriendlyName" ? &mDevice.friendlyName
                              : asked == u"DevicePath" ? &mDevice.path
                                                       : nullptr;
    // Declared at this level because text may point to it until SysAllocString has copied the
    // characters.
    const std::string clsid = GuidToString(mDevice.filter);
    if (asked == u"CLSID") text = &clsid;
    if (!text) return E_INVALIDARG;
    // Values are delivered as strings only: the caller leaves the type open (VT_EMPTY) or asks for
    // VT_BSTR, and no conversion to another type is made.
    if (value->vt != VT_EMPTY && value->vt != VT_BSTR) return E_FAIL;
    value->vt = VT_BSTR;
    value->bstrVal = SysAllocString(Utf8ToWide(text->c_str()).c_str());
    return value->bstrVal ? S_OK : E_OUTOFMEMORY;
  }

 private:
  // A copy, so a filter may keep the bag after the moniker is gone.
  const SLiveDevice mDevice;
};

}  // namespace

HRESULT CLiveDeviceMoniker::QueryInterface(REFIID iid, void** object) {
  return Answer(iid == IID_IUnknown || iid == IID_IMoniker ? this : nullptr, object);
}

HRESULT CLiveDeviceMoniker::BindToObject(IBindCtx* context, IMoniker* left, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (mDevice.filter == GUID_NULL) {
    std::fprintf(stderr, "codecs: \"%s\" (%s) is listed, but capture from it is not built on this platform\n",
                 mDevice.friendlyName.c_str(), mDevice.path.c_str());
    return E_NOTIMPL;
  }
  IUnknown* filter = nullptr;
  HRESULT hr = CoCreateInstance(mDevice.filter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                reinterpret_cast<void**>(&filter));
  if (FAILED(hr)) return hr;
  IPersistPropertyBag* persist = nullptr;
  IPropertyBag* bag = nullptr;
  // Each step runs only if those before it succeeded, so hr keeps the first failure. A filter
  // without IPersistPropertyBag cannot be told its device and fails the bind.
  hr = filter->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(&persist));
  if (SUCCEEDED(hr)) hr = BindToStorage(context, left, IID_IPropertyBag, reinterpret_cast<void**>(&bag));
  if (SUCCEEDED(hr)) hr = persist->Load(bag, nullptr);
  if (SUCCEEDED(hr)) hr = filter->QueryInterface(iid, object);
  // The releases run on success and failure alike. On success the caller's interface holds its own
  // reference; otherwise dropping this one lets the new filter go.
  if (bag) bag->Release();
  if (persist) persist->Release();
  filter->Release();
  return hr;
}

HRESULT CLiveDeviceMoniker::BindToStorage(IBindCtx*, IMoniker*, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IPropertyBag) return E_NOINTERFACE;
  auto* bag = new (std::nothrow) CDevicePropertyBag(mDevice);
  if (!bag) return E_OUTOFMEMORY;
  *object = static_cast<IPropertyBag*>(bag);
  return S_OK;
}

HRESULT CLiveDeviceMoniker::GetDisplayName(IBindCtx*, IMoniker*, LPOLESTR* displayName) {
  if (!displayName) return E_POINTER;
  const std::u16string name = Utf8ToWide(mDevice.displayName.c_str());
  // Room for the terminating zero as well: a name of 10 UTF-16 units takes 22 bytes. The caller
  // frees the block with CoTaskMemFree.
  const std::size_t bytes = (name.size() + 1) * sizeof(OLECHAR);
  *displayName = static_cast<LPOLESTR>(CoTaskMemAlloc(bytes));
  if (!*displayName) return E_OUTOFMEMORY;
  std::memcpy(*displayName, name.c_str(), bytes);
  return S_OK;
}
