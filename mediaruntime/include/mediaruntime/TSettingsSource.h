#pragma once
// Base of the source wrappers that configure their filter through one settings interface when it
// is created: the settings are kept and pushed once, at Create.
#include <utility>

#include "mediaruntime/CInputFilter.h"

template <typename Settings, const IID& SettingsId>
class TSettingsSource : public CInputFilter {
 public:
  using CInputFilter::CInputFilter;
  ~TSettingsSource() override { TSettingsSource::Release(); }

  // The output pin and the filter, then the settings interface.
  void Release() override {
    CInputFilter::Release();
    if (mSettings) std::exchange(mSettings, nullptr)->Release();
  }

 protected:
  // Creates the filter and takes the settings interface; false, released, when either fails.
  bool CreateWithSettings() {
    if (CDirectShowFilter::Create() &&
        (mSettings || SUCCEEDED(mFilter->QueryInterface(SettingsId, reinterpret_cast<void**>(&mSettings)))))
      return true;
    Release();
    return false;
  }

  Settings* mSettings = nullptr;  // one reference
};
