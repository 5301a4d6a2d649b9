/*
 * Offers RGB layouts for the movie box, checks proposed types and tells the track which colour to
 * draw in. That colour is set by SetMediaType when a type is agreed, and again by FillBuffer when
 * a sample brings a new type during streaming. A forced colour narrows both what is offered and
 * what is accepted.
 */
#include "qtfilters/CQuickTimeVideoPin.h"

#include <cstdlib>

#include "dshow/Errors.h"
#include "mediatypes/UDirectShowUtils.h"

namespace {

// Bytes of a picture as the pin lays it out: lines padded to four bytes only at 24 bits.
LONG ImageSize(const BITMAPINFOHEADER& header) {
  // A line of 101 pixels takes 303 bytes at 24 bits and is padded to 304; at 16 bits it stays at
  // 202.
  LONG line = std::labs(header.biWidth) * header.biBitCount / 8;
  if (header.biBitCount == 24) line = (line + 3) & ~3;
  return line * std::labs(header.biHeight);
}

}  // namespace

CQuickTimeVideoPin::CQuickTimeVideoPin(CQuickTimeSource* filter, HRESULT* phr, CQuickTimeVideoTrack* track)
    : CQuickTimeOutputPin(filter, phr, u"Video Pin", track), mVideo(track) {}

HRESULT CQuickTimeVideoPin::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IOutputColorFormat) return GetInterface(static_cast<IOutputColorFormat*>(this), object);
  return CQuickTimeOutputPin::NonDelegatingQueryInterface(iid, object);
}

HRESULT CQuickTimeVideoPin::SetOutputColor(EColorFormat color) {
  // Felt by later GetMediaType and CheckMediaType calls; the colour the track already draws in
  // does not change.
  mForcedColor = color;
  return S_OK;
}

HRESULT CQuickTimeVideoPin::GetOutputColor(EColorFormat* color) {
  if (!color) return E_POINTER;
  *color = mForcedColor;
  return S_OK;
}

HRESULT CQuickTimeVideoPin::GetMediaType(int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  if (!type) return E_POINTER;
  type->SetType(&MEDIATYPE_Video);
  type->SetTemporalCompression(FALSE);
  // Fills in the format block that the cast below relies on, so the header may be touched only
  // after it succeeds.
  if (!UDirectShowUtils::ModifyQuickTimeColorType(position, type, mForcedColor, static_cast<USHORT>(mVideo->GetWidth()),
                                                  static_cast<USHORT>(mVideo->GetHeight())))
    return VFW_S_NO_MORE_ITEMS;
  auto* info = reinterpret_cast<VIDEOINFOHEADER*>(type->Format());
  const double rate = mVideo->GetFrameRate();
  // A 640 by 480 picture at 32 bits has 1228800 bytes; at 25 frames a second that is 245760000
  // bits a second and 400000 units a frame.
  info->dwBitRate = static_cast<DWORD>(static_cast<ULONGLONG>(info->bmiHeader.biSizeImage * rate * 8));
  info->AvgTimePerFrame = static_cast<REFERENCE_TIME>(10000000 / rate);
  return S_OK;
}

HRESULT CQuickTimeVideoPin::CheckMediaType(const CMediaType* type) {
  const BITMAPINFOHEADER* header = type ? UDirectShowUtils::GetBitmapHeader(type) : nullptr;
  // A negative height marks a top-down picture, the order in which the track copies its lines out.
  if (!header || header->biHeight >= 0) return E_FAIL;
  if (static_cast<LONG>(header->biSizeImage) != ImageSize(*header)) return E_FAIL;
  if (std::labs(header->biWidth) != mVideo->GetWidth()) return E_FAIL;
  const EColorFormat color = UDirectShowUtils::GetColorFormat(type);
  // Copied once, so that the test for a forced colour and the comparison see the same value.
  const EColorFormat forced = mForcedColor;
  return (forced != EColorFormat{} ? color == forced : color != EColorFormat{}) ? S_OK : E_FAIL;
}

HRESULT CQuickTimeVideoPin::SetMediaType(const CMediaType* type) {
  const HRESULT hr = CQuickTimeOutputPin::SetMediaType(type);
  // Only a type the base class took may change the colour; after a refusal the track goes on
  // drawing as before.
  if (SUCCEEDED(hr)) mVideo->SetOutputColor(UDirectShowUtils::GetColorFormat(type));
  return hr;
}

HRESULT CQuickTimeVideoPin::FillBuffer(IMediaSample* sample) {
  const CAutoLock lock(&mLock);
  AM_MEDIA_TYPE* changed = nullptr;
  // A sample answers S_OK only when its type differs from the last one. The type handed out is a
  // copy that must be freed here.
  if (sample->GetMediaType(&changed) == S_OK && changed) {
    mVideo->SetOutputColor(UDirectShowUtils::GetColorFormat(changed));
    DeleteMediaType(changed);
  }
  return FillFrom(sample, sample->GetSize(), false);
}
