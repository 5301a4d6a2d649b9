/*
 * Lists a category's devices as monikers in two steps: the registered instances, then what the
 * category's class manager enumerates. Both go into one vector that the enumerator takes over, and
 * a class manager that cannot be reached leaves the registered ones listed.
 */
#include "CSystemDeviceEnum.h"

#include "CDeviceMoniker.h"
#include "CEnumMoniker.h"
#include "CRegistryKey.h"
#include "com/Runtime.h"
#include "dshow/UFilterRegistration.h"

namespace {

// The devices present now, as the category's class manager lists them: a class registered as
// the category key's "ClassManager" value, itself an ICreateDevEnum for that category.
void AddPresentDevices(REFCLSID category, std::vector<TComPtr<IMoniker>>* found) {
  const CRegistryKey key = CRegistryKey::Open("CLSID\\" + GuidToString(category));
  const std::optional<std::string> text = key ? key.QueryText("ClassManager") : std::nullopt;
  // A missing key, a missing value and text that is no GUID all end as an empty optional here.
  const std::optional<CLSID> manager = text ? GuidFromString(*text) : std::nullopt;
  if (!manager) return;
  TComPtr<ICreateDevEnum> devices;
  if (FAILED(CoCreateInstance(*manager, nullptr, CLSCTX_INPROC_SERVER, IID_ICreateDevEnum, devices.ReceiveVoid())))
    return;
  TComPtr<IEnumMoniker> listed;
  // S_FALSE is a success code that means an empty category, so the test is for S_OK.
  if (devices->CreateClassEnumerator(category, listed.Receive(), 0) != S_OK || !listed) return;
  for (;;) {
    TComPtr<IMoniker> moniker;
    if (listed->Next(1, moniker.Receive(), nullptr) != S_OK) return;
    found->push_back(std::move(moniker));
  }
}

}  // namespace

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
  AddPresentDevices(category, &found);
  // An empty category gives S_FALSE and a null enumerator, so SUCCEEDED alone does not tell a
  // caller that there is something to walk.
  if (found.empty()) return S_FALSE;
  auto* enumerator = new (std::nothrow) CEnumMoniker(std::move(found));
  if (!enumerator) return E_OUTOFMEMORY;
  *monikers = enumerator;
  return S_OK;
}
