#pragma once
// The runtime's own objects show their values to each other through these interfaces: a profile
// saved or a stream added must be one this runtime made.
#include "SWmProfileData.h"

struct IWmfProfileData : IUnknown {
  virtual const SWmProfileData& ProfileData() = 0;
};
struct IWmfStreamData : IUnknown {
  virtual const SWmStream& StreamData() = 0;
};

inline constexpr IID IID_IWmfProfileData = MakeGuid("{0313303B-421D-4A1D-BE4A-FFE0159DC736}");
inline constexpr IID IID_IWmfStreamData = MakeGuid("{7F0E3B52-94C1-4E0B-A0D2-6B1C5E8F2A41}");

// The value behind an interface of this runtime, or null for a foreign or null object.
template <typename Interface>
Interface* QueryData(IUnknown* object, REFIID iid) {
  Interface* data = nullptr;
  if (!object || FAILED(object->QueryInterface(iid, reinterpret_cast<void**>(&data))) || !data) return nullptr;
  data->Release();  // the caller holds its own reference to the object
  return data;
}
