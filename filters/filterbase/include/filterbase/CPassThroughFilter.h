#pragma once
// An in-place filter that takes every media type; derived filters refuse types later, in
// CheckTransform, once both sides are known.
#include "filterbase/CTransInPlaceBase.h"

class CPassThroughFilter : public CTransInPlaceBase {
 public:
  // The samples' data is changed in place (read-only samples are copied first).
  CPassThroughFilter(LPCSTR name, LPUNKNOWN outer, REFCLSID clsid, HRESULT* phr);

  HRESULT CheckInputType(const CMediaType* type) override { return S_OK; }
};
