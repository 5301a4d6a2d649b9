#pragma once
// A transform from YUY2 to another subtype: copies each frame into a sample of the output type.
#include "dshowbase/CTransformFilter.h"

class CRecolour final : public CTransformFilter {
 public:
  // YUY2 to UYVY, and YUY2 to RGB24 (the class that graph building must not use).
  static CUnknown* CreateRecolour(LPUNKNOWN outer, HRESULT* phr);
  static CUnknown* CreateRecolourUnused(LPUNKNOWN outer, HRESULT* phr);

  HRESULT CheckInputType(const CMediaType* type) override;
  HRESULT CheckTransform(const CMediaType* in, const CMediaType* out) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT Transform(IMediaSample* in, IMediaSample* out) override;

 private:
  CRecolour(LPUNKNOWN outer, REFCLSID clsid, REFGUID output);
  static CUnknown* Create(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid, REFGUID output);

  const GUID mOutput;
};
