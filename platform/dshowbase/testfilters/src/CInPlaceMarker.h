#pragma once
// An in-place transform of any video: marks every byte after the frame number.
#include "dshowbase/CTransInPlaceFilter.h"

class CInPlaceMarker final : public CTransInPlaceFilter {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);

  HRESULT CheckInputType(const CMediaType* type) override;
  HRESULT Transform(IMediaSample* sample) override;

 private:
  CInPlaceMarker(LPUNKNOWN outer, HRESULT* phr);
};
