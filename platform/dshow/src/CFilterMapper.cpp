/*
 * Answers the filter mapper interface by passing registrations on to UFilterRegistration and keeps
 * no state of its own. Registering can also hand back a moniker, built from the same category and
 * instance name as the record.
 */
#include "CFilterMapper.h"

#include "CDeviceMoniker.h"
#include "dshow/UFilterRegistration.h"

HRESULT CFilterMapper::QueryInterface(REFIID iid, void** object) {
  return Answer(iid == IID_IUnknown || iid == IID_IFilterMapper2 ? this : nullptr, object);
}

HRESULT CFilterMapper::UnregisterFilter(const CLSID* category, LPCOLESTR instance, REFCLSID filter) {
  return UFilterRegistration::Unregister(category, instance, filter);
}

HRESULT CFilterMapper::RegisterFilter(REFCLSID filter, LPCWSTR name, IMoniker** moniker, const CLSID* category,
                                      LPCOLESTR instance, const REGFILTER2* data) {
  // Cleared before any check, so every failure leaves the caller with null.
  if (moniker) *moniker = nullptr;
  if (!data) return E_POINTER;
  const HRESULT result = UFilterRegistration::Register(category, instance, filter, name, *data);
  // A caller that wants no moniker gets the registration's own result.
  if (FAILED(result) || !moniker) return result;
  *moniker = new (std::nothrow)
      CDeviceMoniker(UFilterRegistration::Category(category), *UFilterRegistration::InstanceName(instance, filter));
  return *moniker ? S_OK : E_OUTOFMEMORY;
}
