#include "CSystemDeviceEnum.h"

#include "CDeviceMoniker.h"
#include "CEnumMoniker.h"
#include "dshow/UFilterRegistration.h"

HRESULT CSystemDeviceEnum::QueryInterface(REFIID iid, void** object) {
  return Answer(iid == IID_IUnknown || iid == IID_ICreateDevEnum ? this : nullptr, object);
}

HRESULT CSystemDeviceEnum::CreateClassEnumerator(REFCLSID category, IEnumMoniker** monikers, DWORD) {
  if (!monikers) return E_POINTER;
  *monikers = nullptr;
  std::vector<TComPtr<IMoniker>> found;
  for (std::string& instance : UFilterRegistration::Instances(category)) {
    auto* moniker = new (std::nothrow) CDeviceMoniker(category, std::move(instance));
    if (!moniker) return E_OUTOFMEMORY;
    found.push_back(TComPtr<IMoniker>::Adopt(moniker));
  }
  if (found.empty()) return S_FALSE;
  auto* enumerator = new (std::nothrow) CEnumMoniker(std::move(found));
  if (!enumerator) return E_OUTOFMEMORY;
  *monikers = enumerator;
  return S_OK;
}
