#pragma once
// The profile manager: the system profiles of the chosen version, and profiles to and from text.
#include <atomic>

#include "IWmfData.h"
#include "com/TComObject.h"

class CWmfProfileManager final : public TComObject<IWMProfileManager2> {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override;

  HRESULT CreateEmptyProfile(WMT_VERSION version, IWMProfile** profile) override;
  HRESULT LoadProfileByData(const WCHAR* text, IWMProfile** profile) override;
  HRESULT SaveProfile(IWMProfile* profile, WCHAR* text, DWORD* length) override;
  HRESULT GetSystemProfileCount(DWORD* count) override;
  HRESULT LoadSystemProfile(DWORD index, IWMProfile** profile) override;
  HRESULT GetSystemProfileVersion(WMT_VERSION* version) override;
  HRESULT SetSystemProfileVersion(WMT_VERSION version) override;

 private:
  std::atomic<WMT_VERSION> mSystemVersion{WMT_VER_8_0};
};
