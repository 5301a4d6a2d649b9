#pragma once
// The system device enumerator: the registered instances of a category as monikers, followed by
// the devices present now that the category's class manager lists (sound cards, cameras).
#include "com/TComObject.h"
#include "dshow/Devices.h"

class CSystemDeviceEnum final : public TComObject<ICreateDevEnum> {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override;
  // The flags choose nothing here: every instance of the category is listed.
  HRESULT CreateClassEnumerator(REFCLSID category, IEnumMoniker** monikers, DWORD flags) override;
};
