/*
 * Creates profile objects from three sources: an empty value set, profile text, and the built-in
 * table of the selected system version. Each path ends in HandOut, which moves the values into a
 * new CWmfProfile. Saving goes the other way, from the profile's values to text. The selected
 * version is the manager's only state, and it decides what the system profile calls count and
 * load.
 */
#include "CWmfProfileManager.h"

#include <new>

#include "CWmfProfile.h"
#include "UWmProfileText.h"
#include "UWmSystemProfiles.h"
#include "UWmfText.h"

namespace {

HRESULT HandOut(SWmProfileData data, IWMProfile** profile) {
  if (!profile) return E_POINTER;
  *profile = new (std::nothrow) CWmfProfile(std::move(data));
  return *profile ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

HRESULT CWmfProfileManager::QueryInterface(REFIID iid, void** object) {
  // IWMProfileManager2 extends IWMProfileManager, so one pointer answers all three ids.
  const bool known = iid == IID_IUnknown || iid == IID_IWMProfileManager || iid == IID_IWMProfileManager2;
  return Answer(known ? static_cast<IWMProfileManager2*>(this) : nullptr, object);
}

HRESULT CWmfProfileManager::CreateEmptyProfile(WMT_VERSION version, IWMProfile** profile) {
  SWmProfileData data;
  data.version = version;
  return HandOut(std::move(data), profile);
}

HRESULT CWmfProfileManager::LoadProfileByData(const WCHAR* text, IWMProfile** profile) {
  if (profile) *profile = nullptr;
  if (!text || !profile) return E_POINTER;
  std::optional<SWmProfileData> data = UWmProfileText::Read(text);
  return data ? HandOut(std::move(*data), profile) : E_INVALIDARG;
}

HRESULT CWmfProfileManager::SaveProfile(IWMProfile* profile, WCHAR* text, DWORD* length) {
  IWmfProfileData* data = QueryData<IWmfProfileData>(profile, IID_IWmfProfileData);
  // A profile that does not answer IID_IWmfProfileData is refused, since its values cannot be
  // reached.
  if (!data) return E_INVALIDARG;
  return CopyOutText(UWmProfileText::Write(data->ProfileData()), text, length);
}

HRESULT CWmfProfileManager::GetSystemProfileCount(DWORD* count) {
  if (!count) return E_POINTER;
  *count = static_cast<DWORD>(UWmSystemProfiles::Profiles(mSystemVersion).size());
  return S_OK;
}

HRESULT CWmfProfileManager::LoadSystemProfile(DWORD index, IWMProfile** profile) {
  if (profile) *profile = nullptr;
  const std::vector<SWmProfileData>& profiles = UWmSystemProfiles::Profiles(mSystemVersion);
  // Indexes belong to the selected version, so one obtained before SetSystemProfileVersion may
  // mean another profile or none afterwards.
  if (index >= profiles.size()) return E_INVALIDARG;
  // HandOut takes its data by value, so the table entry is copied and edits to the loaded profile
  // do not touch the table.
  return HandOut(profiles[index], profile);
}

HRESULT CWmfProfileManager::GetSystemProfileVersion(WMT_VERSION* version) {
  if (!version) return E_POINTER;
  *version = mSystemVersion;
  return S_OK;
}

HRESULT CWmfProfileManager::SetSystemProfileVersion(WMT_VERSION version) {
  // A version without profiles is refused and the earlier choice stays in force.
  if (UWmSystemProfiles::Profiles(version).empty()) return E_INVALIDARG;
  mSystemVersion = version;
  return S_OK;
}

extern "C" HRESULT WMCreateProfileManager(IWMProfileManager** manager) {
  if (!manager) return E_POINTER;
  *manager = new (std::nothrow) CWmfProfileManager;
  return *manager ? S_OK : E_OUTOFMEMORY;
}
