#pragma once
// The filter that hosts a DMO codec. Init names the DMO and its category; only the decoder DMOs
// this module realises are found, and an unknown one fails as an uninstalled DMO does. Until
// Init the filter takes no input.
#include "CAvDecoderFilter.h"

class CDmoWrapperFilter final : public CAvDecoderFilter, public IDMOWrapperFilter {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // REGDB_E_CLASSNOTREG for a DMO not realised here (or not in that category);
  // VFW_E_ALREADY_CONNECTED once a pin is connected.
  HRESULT Init(REFCLSID dmo, REFCLSID category) override;

 private:
  explicit CDmoWrapperFilter(LPUNKNOWN outer);
};
