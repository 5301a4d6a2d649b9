#pragma once
// The colour space converter: any uncompressed layout into any other at the same size (YUV and
// RGB both ways, RGB rows either way up), over libswscale. It refuses nothing it can convert;
// it offers RGB first (RGB32, RGB24, RGB565, RGB555), then the YUV layouts.
#include "avlayer/CAvPictureConverter.h"
#include "dshowbase/CTransformFilter.h"

class CColourSpaceConverter final : public CTransformFilter {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);

  HRESULT CheckInputType(const CMediaType* type) override;
  HRESULT CheckTransform(const CMediaType* in, const CMediaType* out) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT SetMediaType(PIN_DIRECTION direction, const CMediaType* type) override;
  // Streaming thread, receive lock held.
  HRESULT Transform(IMediaSample* in, IMediaSample* out) override;

 private:
  explicit CColourSpaceConverter(LPUNKNOWN outer);

  struct SPicture {
    const SPixelLayout* layout = nullptr;
    LONG width = 0, height = 0;
  };
  SPicture mIn, mOut;  // of the connections, set while connecting
  CAvPictureConverter mConverter;
};
