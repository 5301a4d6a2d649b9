/*
 * Delivers decoded pictures either as the decoder's own frames wrapped in samples or converted
 * into buffers of the output's allocator. SetInput and SetOutput each bring one half of what
 * ChooseBuffers needs to pick between the two, so both call it. Packet starts go into mTimes
 * through PacketIn and come out as frame times in Deliver, possibly on different threads, which is
 * why mTimesLock guards that object.
 */
#include "CDecodedVideo.h"

#include <cstdlib>

#include "avlayer/CAvTurnDecoders.h"
#include "avlayer/UAvMediaTypes.h"
#include "dshow/Errors.h"
#include "dshow/Formats.h"

// Decoders in turn may have more packets in hand than one decoder's delay.
CDecodedVideo::CDecodedVideo(CAvDecoder& decoder)
    : mDecoder(decoder),
      mFrameSamples(new CFrameSampleAllocator),
      mTimes(0, CFrameTimes::kMostDelay + CAvTurnDecoders::kMostInFlight) {
  // The allocator is counted through its own count, not an owner's. Every wrapped sample still out
  // holds a further reference, so the allocator can outlive this object until the last one is
  // returned.
  mFrameSamples->NonDelegatingAddRef();
}

CDecodedVideo::~CDecodedVideo() { mFrameSamples->NonDelegatingRelease(); }

void CDecodedVideo::ChooseBuffers() {
  const LONG height = std::labs(mOutHeight);
  // Frames can be handed on only when no scaling is needed and the decoder agrees to the layout.
  // Otherwise the decoder is passed a null layout, which replaces an earlier choice.
  mHandsFramesOn = mLayout && mOutWidth == mWidth && height == mHeight &&
                   mDecoder.CanDecodeInto(*mLayout, mOutWidth, height);
  mDecoder.DecodeInto(mHandsFramesOn ? mLayout : nullptr, mOutWidth, height);
}

void CDecodedVideo::SetInput(const AVCodecContext& context, const AM_MEDIA_TYPE& input) {
  // A decoder may not know its pixel format before the first picture; 4:2:0 then decides the order
  // of the offers.
  mNative = context.pix_fmt != AV_PIX_FMT_NONE ? context.pix_fmt : AV_PIX_FMT_YUV420P;
  mWidth = context.width;
  mHeight = context.height;
  mFrameTime = UAvMediaTypes::FrameTime(input);
  {
    const std::lock_guard lock(mTimesLock);
    mTimes.SetFrameTime(mFrameTime);
  }
  ChooseBuffers();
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

void CDecodedVideo::SetOutput(const CMediaType& type) {
  // Without a layout BufferNeeds asks for zero bytes and Deliver answers that the pin is not
  // connected.
  if (!UPixelLayouts::Read(type, &mLayout, &mOutWidth, &mOutHeight)) mLayout = nullptr;
  ChooseBuffers();
}

void CDecodedVideo::BufferNeeds(ALLOCATOR_PROPERTIES* properties) const {
  properties->cBuffers = properties->cBuffers > 3 ? properties->cBuffers : 3;
  properties->cbBuffer = mLayout ? static_cast<LONG>(UPixelLayouts::ImageSize(*mLayout, mOutWidth, mOutHeight)) : 0;
  if (properties->cbAlign < 1) properties->cbAlign = 1;
}

std::optional<int64_t> CDecodedVideo::PacketIn(std::optional<REFERENCE_TIME> start, const BYTE*, int) {
  const std::lock_guard lock(mTimesLock);
  return mTimes.Push(start);
}

void CDecodedVideo::NextTimes(const AVFrame& frame, REFERENCE_TIME* start, REFERENCE_TIME* stop) {
  const std::lock_guard lock(mTimesLock);
  // A frame without a pts is passed as -1.
  mTimes.Next(frame.pts != AV_NOPTS_VALUE ? frame.pts : -1, frame.pict_type == AV_PICTURE_TYPE_B, start, stop);
}

HRESULT CDecodedVideo::Deliver(AVFrame& frame, CBaseOutputPin& output, bool discontinuity) {
  REFERENCE_TIME start = 0, stop = 0;
  // The times are taken before any early return, so that a dropped frame also uses up its entry
  // and later frames keep theirs.
  NextTimes(frame, &start, &stop);
  // The start decides here, unlike for audio: a picture from -100000 to 300000 is dropped whole.
  if (start < 0) return S_OK;  // preroll: decoded for the frames that follow, not shown
  if (!mLayout) return VFW_E_NOT_CONNECTED;
  const LONG size = static_cast<LONG>(UPixelLayouts::ImageSize(*mLayout, mOutWidth, mOutHeight));
  IMediaSample* sample = nullptr;
  // The frame is checked each time even when handing on was chosen, because a single picture can
  // come out in another size or layout; that one is converted instead.
  HRESULT hr = mHandsFramesOn && CAvDecoder::IsLaidOutAs(frame, *mLayout, mOutWidth, std::labs(mOutHeight))
                   ? mFrameSamples->Wrap(frame, size, &sample)
                   : Copy(frame, output, start, stop, &sample);
  if (FAILED(hr)) return hr;
  sample->SetActualDataLength(size);
  sample->SetTime(&start, &stop);
  sample->SetSyncPoint(TRUE);
  sample->SetPreroll(FALSE);
  sample->SetDiscontinuity(discontinuity ? TRUE : FALSE);
  hr = output.Deliver(sample);
  // This gives up only the reference held here; a renderer that keeps the picture has its own.
  sample->Release();
  return hr;
}

HRESULT CDecodedVideo::Copy(const AVFrame& frame, CBaseOutputPin& output, REFERENCE_TIME start, REFERENCE_TIME stop,
                            IMediaSample** copy) {
  IMediaSample* sample = nullptr;
  if (const HRESULT hr = output.GetDeliveryBuffer(&sample, &start, &stop, 0); FAILED(hr)) return hr;
  BYTE* buffer = nullptr;
  sample->GetPointer(&buffer);
  // The size is checked before converting, since the converter is given only plane pointers and
  // cannot tell where the buffer ends.
  HRESULT hr = sample->GetSize() >= static_cast<LONG>(UPixelLayouts::ImageSize(*mLayout, mOutWidth, mOutHeight))
                   ? S_OK
                   : VFW_E_BUFFER_OVERFLOW;
  if (hr == S_OK) {
    SPicturePlanes source;
    for (int plane = 0; plane < 4; ++plane) {
      source.data[plane] = frame.data[plane];
      source.stride[plane] = frame.linesize[plane];
    }
    // The source has the frame's own size and the target the connection's, so a change of picture
    // size within the stream is scaled here.
    const bool converted = mConverter.Convert(static_cast<AVPixelFormat>(frame.format), source, frame.width,
                                              frame.height, mLayout->format,
                                              UPixelLayouts::Planes(*mLayout, mOutWidth, mOutHeight, buffer),
                                              mOutWidth, std::labs(mOutHeight));
    hr = converted ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
  }
  // On failure the sample goes back to its allocator here, because the caller releases one only
  // after success.
  if (FAILED(hr)) {
    sample->Release();
    return hr;
  }
  *copy = sample;
  return S_OK;
}

void CDecodedVideo::Reset() {
  const std::lock_guard lock(mTimesLock);
  mTimes.Reset(0);
}
