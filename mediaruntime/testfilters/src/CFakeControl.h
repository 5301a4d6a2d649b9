#pragma once
// The module's control object: presets for the fake classes and the counts of objects made.
#include "dshowbase/CUnknown.h"
#include "lxfakefilters/FakeFilters.h"

class CFakeControl final : public CUnknown, public ILxFakeControl {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT SetPreset(REFCLSID clsid, LONG pinCount, const SLxFakePin* pins, DWORD parts) override;
  HRESULT ClearPresets() override;
  HRESULT GetCreated(REFCLSID clsid, LONG* created) override;

 private:
  explicit CFakeControl(LPUNKNOWN outer) : CUnknown("fake control", outer) {}
};
