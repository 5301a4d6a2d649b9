#include "CDecodedVideo.h"

#include <cstdlib>

#include "avlayer/UAvMediaTypes.h"
#include "dshow/Errors.h"
#include "dshow/Formats.h"

void CDecodedVideo::SetInput(const AVCodecContext& context, const AM_MEDIA_TYPE& input) {
  mNative = context.pix_fmt != AV_PIX_FMT_NONE ? context.pix_fmt : AV_PIX_FMT_YUV420P;
  mWidth = context.width;
  mHeight = context.height;
  mFrameTime = UAvMediaTypes::FrameTime(input);
  mTimes.SetFrameTime(mFrameTime);
}

HRESULT CDecodedVideo::GetMediaType(int position, CMediaType* type) const {
  const std::vector<const SPixelLayout*> order = UPixelLayouts::OfferOrder(mNative);
  if (position >= static_cast<int>(order.size()) || mWidth <= 0 || mHeight <= 0) return VFW_S_NO_MORE_ITEMS;
  UPixelLayouts::BuildType(*order[position], mWidth, mHeight, mFrameTime, type);
  return S_OK;
}

HRESULT CDecodedVideo::CheckOutput(const CMediaType& type) const {
  const SPixelLayout* layout = nullptr;
  LONG width = 0, height = 0;
  if (!UPixelLayouts::Read(type, &layout, &width, &height)) return VFW_E_TYPE_NOT_ACCEPTED;
  return width == mWidth && std::labs(height) == mHeight ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

void CDecodedVideo::SetOutput(const CMediaType& type) { UPixelLayouts::Read(type, &mLayout, &mOutWidth, &mOutHeight); }

void CDecodedVideo::BufferNeeds(ALLOCATOR_PROPERTIES* properties) const {
  properties->cBuffers = properties->cBuffers > 3 ? properties->cBuffers : 3;
  properties->cbBuffer = mLayout ? static_cast<LONG>(UPixelLayouts::ImageSize(*mLayout, mOutWidth, mOutHeight)) : 0;
  if (properties->cbAlign < 1) properties->cbAlign = 1;
}

std::optional<int64_t> CDecodedVideo::PacketIn(std::optional<REFERENCE_TIME> start, const BYTE*, int) {
  return mTimes.Push(start);
}

HRESULT CDecodedVideo::Deliver(AVFrame& frame, CBaseOutputPin& output, bool discontinuity) {
  REFERENCE_TIME start = 0, stop = 0;
  mTimes.Next(frame.pts != AV_NOPTS_VALUE ? frame.pts : -1, frame.pict_type == AV_PICTURE_TYPE_B, &start, &stop);
  if (start < 0) return S_OK;  // preroll: decoded for the frames that follow, not shown
  if (!mLayout) return VFW_E_NOT_CONNECTED;
  IMediaSample* sample = nullptr;
  if (const HRESULT hr = output.GetDeliveryBuffer(&sample, &start, &stop, 0); FAILED(hr)) return hr;
  BYTE* buffer = nullptr;
  sample->GetPointer(&buffer);
  const LONG size = static_cast<LONG>(UPixelLayouts::ImageSize(*mLayout, mOutWidth, mOutHeight));
  HRESULT hr = sample->GetSize() >= size ? S_OK : VFW_E_BUFFER_OVERFLOW;
  if (hr == S_OK) {
    SPicturePlanes source;
    for (int plane = 0; plane < 4; ++plane) {
      source.data[plane] = frame.data[plane];
      source.stride[plane] = frame.linesize[plane];
    }
    const bool converted = mConverter.Convert(static_cast<AVPixelFormat>(frame.format), source, frame.width,
                                              frame.height, mLayout->format,
                                              UPixelLayouts::Planes(*mLayout, mOutWidth, mOutHeight, buffer),
                                              mOutWidth, std::labs(mOutHeight));
    hr = converted ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
  }
  if (hr == S_OK) {
    sample->SetActualDataLength(size);
    sample->SetTime(&start, &stop);
    sample->SetSyncPoint(TRUE);
    sample->SetPreroll(FALSE);
    sample->SetDiscontinuity(discontinuity ? TRUE : FALSE);
    hr = output.Deliver(sample);
  }
  sample->Release();
  return hr;
}

void CDecodedVideo::Reset() { mTimes.Reset(0); }
