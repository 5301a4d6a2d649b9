/*
 * Converts uncompressed pictures from one pixel layout to another at the same size. While the pins
 * connect, media types are read into a layout, a width and a signed height, and SetMediaType keeps
 * one such picture per direction in mIn and mOut. DecideBufferSize and Transform work from those
 * two pictures and not from the media types, so both directions have to be set before streaming
 * starts.
 */
#include "CColourSpaceConverter.h"

#include <cstdlib>

#include "avlayer/UAvMediaTypes.h"
#include "dshow/ClassIds.h"
#include "dshow/Errors.h"
#include "dshow/Formats.h"

namespace {

// GetMediaType uses its position as an index into this table, so the order here is the order in
// which a connecting pin is offered the types.
const GUID* const kOffers[] = {&MEDIASUBTYPE_RGB32, &MEDIASUBTYPE_RGB24, &MEDIASUBTYPE_RGB565, &MEDIASUBTYPE_RGB555,
                               &MEDIASUBTYPE_YUY2,  &MEDIASUBTYPE_UYVY,  &MEDIASUBTYPE_YV12,   &MEDIASUBTYPE_IYUV};

}  // namespace

CUnknown* CColourSpaceConverter::CreateInstance(LPUNKNOWN outer, HRESULT*) {
  return new (std::nothrow) CColourSpaceConverter(outer);
}

CColourSpaceConverter::CColourSpaceConverter(LPUNKNOWN outer)
    : CTransformFilter("colour space converter", outer, CLSID_ColorSpaceConverter) {}

HRESULT CColourSpaceConverter::CheckInputType(const CMediaType* type) {
  SPicture picture;
  return UPixelLayouts::Read(*type, &picture.layout, &picture.width, &picture.height) ? S_OK
                                                                                      : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CColourSpaceConverter::CheckTransform(const CMediaType* in, const CMediaType* out) {
  SPicture from, to;
  if (!UPixelLayouts::Read(*in, &from.layout, &from.width, &from.height) ||
      !UPixelLayouts::Read(*out, &to.layout, &to.width, &to.height))
    return VFW_E_TYPE_NOT_ACCEPTED;
  // Heights are compared by magnitude because the sign only tells which way up the rows are:
  // 320x240 and 320x-240 count as the same size.
  if (from.width != to.width || std::labs(from.height) != std::labs(to.height)) return VFW_E_TYPE_NOT_ACCEPTED;
  // libswscale can read some formats that it cannot write, so each side is asked about separately.
  return sws_isSupportedInput(from.layout->format) && sws_isSupportedOutput(to.layout->format)
             ? S_OK
             : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CColourSpaceConverter::GetMediaType(int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  if (position >= static_cast<int>(sizeof kOffers / sizeof kOffers[0])) return VFW_S_NO_MORE_ITEMS;
  const CMediaType& input = m_pInput->CurrentMediaType();
  SPicture in;
  if (!UPixelLayouts::Read(input, &in.layout, &in.width, &in.height)) return VFW_S_NO_MORE_ITEMS;
  // The offer has a positive height whatever the input's sign, so an input of -240 is offered as
  // 240. The other row order passes CheckTransform when the peer proposes it.
  UPixelLayouts::BuildType(*UPixelLayouts::Find(*kOffers[position]), in.width, std::labs(in.height),
                           UAvMediaTypes::FrameTime(input), type);
  return S_OK;
}

HRESULT CColourSpaceConverter::SetMediaType(PIN_DIRECTION direction, const CMediaType* type) {
  SPicture& picture = direction == PINDIR_INPUT ? mIn : mOut;
  return UPixelLayouts::Read(*type, &picture.layout, &picture.width, &picture.height) ? S_OK
                                                                                      : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CColourSpaceConverter::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  if (!mOut.layout) return E_UNEXPECTED;
  properties->cBuffers = properties->cBuffers > 1 ? properties->cBuffers : 1;
  properties->cbBuffer = static_cast<LONG>(UPixelLayouts::ImageSize(*mOut.layout, mOut.width, mOut.height));
  if (properties->cbAlign < 1) properties->cbAlign = 1;
  ALLOCATOR_PROPERTIES granted{};
  if (const HRESULT hr = allocator->SetProperties(properties, &granted); FAILED(hr)) return hr;
  // An allocator may grant less than was asked for without failing; a buffer that cannot hold a
  // whole picture is refused here.
  return granted.cbBuffer >= properties->cbBuffer ? S_OK : E_FAIL;
}

HRESULT CColourSpaceConverter::Transform(IMediaSample* in, IMediaSample* out) {
  const LONG inSize = static_cast<LONG>(UPixelLayouts::ImageSize(*mIn.layout, mIn.width, mIn.height));
  const LONG outSize = static_cast<LONG>(UPixelLayouts::ImageSize(*mOut.layout, mOut.width, mOut.height));
  if (in->GetActualDataLength() < inSize || out->GetSize() < outSize) return S_FALSE;  // a short frame is dropped
  BYTE* source = nullptr;
  BYTE* target = nullptr;
  in->GetPointer(&source);
  out->GetPointer(&target);
  // Planes gets the signed heights and the converter only their magnitudes, so a difference in row
  // order between the two sides has to be carried by the plane pointers and strides.
  if (!mConverter.Convert(mIn.layout->format, UPixelLayouts::Planes(*mIn.layout, mIn.width, mIn.height, source),
                          mIn.width, std::labs(mIn.height), mOut.layout->format,
                          UPixelLayouts::Planes(*mOut.layout, mOut.width, mOut.height, target), mOut.width,
                          std::labs(mOut.height)))
    return E_FAIL;
  out->SetActualDataLength(outSize);
  out->SetSyncPoint(TRUE);
  return S_OK;
}
