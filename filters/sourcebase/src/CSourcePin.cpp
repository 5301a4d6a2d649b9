/*
 * Ties a pin's media type to its bitmap feeder and to the allocator. VideoInfoHeader is the common
 * gate: CheckMediaType refuses a type without such a header, and SetupFeeder leaves the feeder
 * alone for one. Buffer sizing asks the pin for its type again and does not read the feeder.
 */
#include "sourcebase/CSourcePin.h"

#include <cstdlib>

#include "dshow/Formats.h"
#include "mediatypes/UDirectShowUtils.h"

namespace {

// The bitmap header of a VIDEOINFOHEADER type, null for any other.
const BITMAPINFOHEADER* VideoInfoHeader(const AM_MEDIA_TYPE& type) {
  // The size check keeps the cast below from reading past a short format block.
  if (type.formattype != FORMAT_VideoInfo || !type.pbFormat || type.cbFormat < sizeof(VIDEOINFOHEADER)) return nullptr;
  return &reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat)->bmiHeader;
}

}  // namespace

CSourcePin::CSourcePin(LPCSTR objectName, HRESULT* phr, CSource* filter, LPCWSTR pinName)
    : CSourceStream(objectName, phr, filter, pinName) {}

HRESULT CSourcePin::CheckMediaType(const CMediaType* type) {
  if (!type || !VideoInfoHeader(*type)) return E_FAIL;
  switch (UDirectShowUtils::GetColorFormat(type)) {
    case kRgb555: case kRgb565: case kRgb24: case kRgba32: case kRgb32: return S_OK;
    default: return E_FAIL;
  }
}

HRESULT CSourcePin::SetMediaType(const CMediaType* type) {
  const HRESULT hr = CSourceStream::SetMediaType(type);
  // The feeder changes only after the base has accepted the type, so a refused type leaves the
  // earlier setup in place.
  if (SUCCEEDED(hr)) SetupFeeder(type);
  return hr;
}

bool CSourcePin::SetupFeeder(const AM_MEDIA_TYPE* type) {
  const BITMAPINFOHEADER* header = type ? VideoInfoHeader(*type) : nullptr;
  if (!header) return false;
  CBitmapFeeder* feeder = GetFeeder();
  feeder->SetColor(UDirectShowUtils::GetColorFormat(type));
  feeder->SetBitmapWidth(static_cast<unsigned short>(header->biWidth));
  feeder->SetBitmapHeight(static_cast<unsigned short>(std::labs(header->biHeight)));
  feeder->SetNegativeHeight(header->biHeight < 0);
  return true;
}

HRESULT CSourcePin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  CMediaType type;
  if (GetMediaType(0, &type) != S_OK) return E_FAIL;
  properties->cBuffers = 1;
  properties->cbBuffer = static_cast<LONG>(type.GetSampleSize());
  ALLOCATOR_PROPERTIES granted{};
  // An allocator may succeed and still grant less, so the granted size is compared too; 64 x 48
  // RGB24 needs 64 * 3 * 48 = 9216 bytes.
  if (FAILED(allocator->SetProperties(properties, &granted)) || granted.cbBuffer < properties->cbBuffer) return E_FAIL;
  return S_OK;
}
