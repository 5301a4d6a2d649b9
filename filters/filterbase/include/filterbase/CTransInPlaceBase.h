#pragma once
// An in-place filter whose Transform leaves every sample as it is: the base of filters that
// work in Receive (or leave the data alone) rather than in Transform.
#include "dshowbase/CTransInPlaceFilter.h"

class CTransInPlaceBase : public CTransInPlaceFilter {
 public:
  CTransInPlaceBase(LPCSTR name, LPUNKNOWN outer, REFCLSID clsid, HRESULT* phr, bool modifiesData);

  // Nothing to change: S_OK.
  HRESULT Transform(IMediaSample* sample) override { return S_OK; }
};
