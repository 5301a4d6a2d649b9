/*
 * Lists capture devices afresh each time a category is enumerated. CreateClassEnumerator fills a
 * vector through PresentDevices and moves it into a CLiveDeviceList, whose Next makes a moniker
 * for each entry as it is asked for. Register is the setup side: it stores this manager's class id
 * as the "ClassManager" value under the key of each category in kCategories, or deletes that
 * value.
 */
#include "CDeviceClassManager.h"

#include <new>

#include "CVideoDeviceNodes.h"
#include "DeviceClassIds.h"
#include "alsaout/CAlsaCapture.h"
#include "win32/Registry.h"

namespace {

class CLiveDeviceList final : public TComObject<IEnumMoniker> {
 public:
  explicit CLiveDeviceList(std::vector<SLiveDevice> devices) : mDevices(std::move(devices)) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    return Answer(iid == IID_IUnknown || iid == IID_IEnumMoniker ? this : nullptr, object);
  }
  HRESULT Next(ULONG count, IMoniker** monikers, ULONG* fetched) override {
    if (!monikers) return E_POINTER;
    ULONG given = 0;
    // mNext moves on only after a moniker was made, so a failed allocation ends the call with
    // S_FALSE and the next call tries the same device again. With three devices, Next(2) gives two
    // and S_OK, and a second Next(2) gives one and S_FALSE.
    for (; given < count && mNext < mDevices.size(); ++given, ++mNext) {
      monikers[given] = new (std::nothrow) CLiveDeviceMoniker(mDevices[mNext]);
      if (!monikers[given]) break;
    }
    if (fetched) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    mNext = 0;
    return S_OK;
  }

 private:
  // A snapshot: devices plugged in or removed later do not change this list, and Reset walks the
  // same entries again.
  const std::vector<SLiveDevice> mDevices;
  std::size_t mNext = 0;
};

const CLSID* const kCategories[] = {&CLSID_AudioInputDeviceCategory, &CLSID_VideoInputDeviceCategory};

std::string CategoryKey(REFCLSID category) { return "CLSID\\" + GuidToString(category); }

}  // namespace

CUnknown* CDeviceClassManager::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  auto* manager = new (std::nothrow) CDeviceClassManager(outer);
  if (!manager) *phr = E_OUTOFMEMORY;
  return manager;
}

CDeviceClassManager::CDeviceClassManager(LPUNKNOWN outer) : CUnknown("device class manager", outer) {}

HRESULT CDeviceClassManager::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_ICreateDevEnum) return GetInterface(static_cast<ICreateDevEnum*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

std::vector<SLiveDevice> CDeviceClassManager::PresentDevices(REFCLSID category) {
  std::vector<SLiveDevice> devices;
  // A category that matches neither test leaves the vector empty, which CreateClassEnumerator
  // reports as S_FALSE.
  if (category == CLSID_AudioInputDeviceCategory)
    for (const CAlsaCapture::SDevice& found : CAlsaCapture::ListDevices())
      devices.push_back({found.description, found.name, CLSID_LxAlsaCapture,
                         "@device:cm:" + GuidToString(category) + "\\" + found.description});
  // Cameras are listed, but no capture filter reads them yet: binding one refuses.
  if (category == CLSID_VideoInputDeviceCategory)
    for (const SVideoDeviceNode& node : ListVideoDeviceNodes())
      devices.push_back({node.name, node.path, GUID_NULL, "@device:pnp:" + node.path});
  return devices;
}

HRESULT CDeviceClassManager::CreateClassEnumerator(REFCLSID category, IEnumMoniker** monikers, DWORD) {
  if (!monikers) return E_POINTER;
  *monikers = nullptr;
  std::vector<SLiveDevice> devices = PresentDevices(category);
  if (devices.empty()) return S_FALSE;
  *monikers = new (std::nothrow) CLiveDeviceList(std::move(devices));
  return *monikers ? S_OK : E_OUTOFMEMORY;
}

HRESULT CDeviceClassManager::Register(BOOL reg) {
  const std::string manager = GuidToString(CLSID_LxDeviceClassManager);
  for (const CLSID* category : kCategories) {
    HKEY key = nullptr;
    // Opens the key or creates it, so unregistering also gets a key to work on when the category
    // was never registered.
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, CategoryKey(*category).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
      return E_FAIL;
    // The size of a REG_SZ value counts the terminating zero, hence the + 1.
    const LONG result = reg ? RegSetValueExA(key, "ClassManager", 0, REG_SZ, reinterpret_cast<const BYTE*>(manager.c_str()),
                                             static_cast<DWORD>(manager.size() + 1))
                            : RegDeleteValueA(key, "ClassManager");
    RegCloseKey(key);
    // Only registration insists on success; deleting a value that is not there is no error when
    // unregistering.
    if (reg && result != ERROR_SUCCESS) return E_FAIL;
  }
  return S_OK;
}
