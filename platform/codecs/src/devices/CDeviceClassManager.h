#pragma once
// The class manager of the capture categories: the devices present now, looked for each time the
// system device enumerator asks. Audio capture: every capture device ALSA lists. Video capture:
// the webcams (Video4Linux2) and DV camcorders (IEEE 1394) present, which cannot be bound yet.
#include <vector>

#include "CLiveDeviceMoniker.h"
#include "dshow/Devices.h"
#include "dshowbase/CUnknown.h"

class CDeviceClassManager : public CUnknown, public ICreateDevEnum {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;
  // S_FALSE and no enumerator when the category has no device present (or is not a capture one).
  HRESULT CreateClassEnumerator(REFCLSID category, IEnumMoniker** monikers, DWORD flags) override;

  // The devices of a category present now.
  static std::vector<SLiveDevice> PresentDevices(REFCLSID category);
  // Registration: the class manager of the capture categories, or none any more.
  static HRESULT Register(BOOL reg);

 private:
  explicit CDeviceClassManager(LPUNKNOWN outer);
};
