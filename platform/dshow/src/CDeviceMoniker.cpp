/*
 * Answers for a registered filter from nothing but its category and instance name, which are fixed
 * at construction. Both bind methods build the same InstanceKey path from them, and BindToObject
 * opens it at the time of the call, so it sees a record that was changed after the moniker was
 * made. GetDisplayName works from the two fields alone and needs no registry record.
 */
#include "CDeviceMoniker.h"

#include <cstring>

#include "CRegistryKey.h"
#include "CRegistryPropertyBag.h"
#include "com/Runtime.h"
#include "dshow/Devices.h"
#include "dshow/UFilterRegistration.h"
#include "win32/CodePage.h"

namespace {

// The codec categories are "cm" (compression manager) devices; every other registration is a
// software filter. The compressor lookups of the system match on these names.
const char* DisplayPrefix(REFCLSID category) {
  const bool codec = category == CLSID_VideoCompressorCategory || category == CLSID_AudioCompressorCategory;
  return codec ? "@device:cm:" : "@device:sw:";
}

}  // namespace

CDeviceMoniker::CDeviceMoniker(REFCLSID category, std::string instance)
    : mCategory(category), mInstance(std::move(instance)) {}

HRESULT CDeviceMoniker::QueryInterface(REFIID iid, void** object) {
  return Answer(iid == IID_IUnknown || iid == IID_IMoniker ? this : nullptr, object);
}

HRESULT CDeviceMoniker::BindToObject(IBindCtx*, IMoniker*, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  const CRegistryKey key = CRegistryKey::Open(UFilterRegistration::InstanceKey(mCategory, mInstance));
  // Each step yields an empty value when the one before it did, so a missing key, a missing value
  // and an unreadable GUID share the one error below.
  const std::optional<std::string> text = key ? key.QueryText("CLSID") : std::nullopt;
  const std::optional<CLSID> clsid = text ? GuidFromString(*text) : std::nullopt;
  if (!clsid) return REGDB_E_CLASSNOTREG;
  return CoCreateInstance(*clsid, nullptr, CLSCTX_INPROC_SERVER, iid, object);
}

HRESULT CDeviceMoniker::BindToStorage(IBindCtx*, IMoniker*, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IPropertyBag) return E_NOINTERFACE;
  auto* bag = new (std::nothrow) CRegistryPropertyBag(UFilterRegistration::InstanceKey(mCategory, mInstance));
  if (!bag) return E_OUTOFMEMORY;
  *object = static_cast<IPropertyBag*>(bag);
  return S_OK;
}

HRESULT CDeviceMoniker::GetDisplayName(IBindCtx*, IMoniker*, LPOLESTR* displayName) {
  if (!displayName) return E_POINTER;
  const std::u16string name = Utf8ToWide((DisplayPrefix(mCategory) + GuidToString(mCategory) + "\\" + mInstance).c_str());
  // Counts the terminator too: a name of 50 units takes 51 * 2 = 102 bytes. The caller frees the
  // block, hence the COM task allocator.
  const std::size_t bytes = (name.size() + 1) * sizeof(OLECHAR);
  *displayName = static_cast<LPOLESTR>(CoTaskMemAlloc(bytes));
  if (!*displayName) return E_OUTOFMEMORY;
  std::memcpy(*displayName, name.c_str(), bytes);
  return S_OK;
}
